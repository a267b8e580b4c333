// THardwareInfo: what the OpenGL driver offers, read when the display opens (GetInfo) and
// written as a report on request (DisplayInfo). Main thread; GetInfo needs a current context.
#pragma once

#include <string>

class THardwareInfo {
 public:
  static inline int ScreenWidth = 0, ScreenHeight = 0, ScreenDepth = 0,
                    ScreenHertz = 0;  // never set
  static inline std::string Vendor, Renderer, OGLVersion, Extensions;
  // 1 when Extensions names the extension.
  static inline int VBOSupport = 0, GLTCSupport = 0, S3TCSupport = 0, AnIsoSupport = 0,
                    MultiTexSupport = 0, TexBlendSupport = 0, CubemapSupport = 0,
                    DepthmapSupport = 0, VPSupport = 0, FPSupport = 0, ShaderSupport = 0,
                    VSSupport = 0, FSSupport = 0, SLSupport = 0;
  // GL_ARB_imaging: the colour matrix stack exists (the 2D hand-over skips it otherwise).
  static inline int ImagingSupport = 0;
  static inline int MaxTextures = 0, MaxTexSize = 0, MaxLights = 0;

  // Every field above back to its launch value (nothing read yet): TGlobal::ResetState calls it
  // once the display it described has closed.
  static void ResetState();

  static void GetInfo();
  // Sets the flags from an extension string (ShaderSupport needs both shader kinds too).
  static void ReadExtensions(const std::string& extensions);
  // The report, to "VexelLog.txt" in the working folder when log_file != 0, else to standard
  // output. Extension lines: each blank-ended stretch of Extensions (text after the last blank
  // is not written).
  static void DisplayInfo(int log_file = 0);
  static std::string Report();  // the report's text, one '\n' per line
};

// TUtility: one interpolation helper.
class TUtility {
 public:
  static float UpdateValue(float current, float target, float rate) {
    return current + rate * (target - current);
  }
};
