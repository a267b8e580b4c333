// TFlint2D: hands the one OpenGL context back and forth between the engine and the platform's
// 2D layer, and draws text in the display's built-in font.
//
// GraphicsInit pushes the 2D layer's state once (all server and client attributes, one level of
// the modelview, projection, texture and, where GL_ARB_imaging exists, colour matrix stacks).
// Each BeginTarv2D pops exactly those levels and each EndTarv2D pushes them again, so the stacks
// stay balanced as long as calls alternate Begin, 2D drawing, End. Main thread, display open.
#pragma once

#include <string_view>

class TFlint2D {
 public:
  static void BeginTarv2D();  // gives the state back to the 2D layer
  static void EndTarv2D();  // takes it back for the engine and restores the renderer's fixed state
  // White text at window pixels (x, y) (top-left) through texture unit 0, blended.
  static void Text(int x, int y, std::string_view text);
};
