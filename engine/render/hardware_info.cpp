/*
 * Reads the OpenGL driver's strings and limits into THardwareInfo's static fields and turns them
 * into a text report. GetInfo fills vendor, renderer, version, the extension string and three
 * integer limits; ReadExtensions derives the 0/1 flags from that string by substring search;
 * Report formats the fields, and DisplayInfo sends that text to a file or the console.
 */
#include "engine/render/hardware_info.h"

#include <GL/glew.h>

#include <sstream>

#include "platform/console.h"
#include "platform/files.h"

namespace {

std::string GLString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  // glGetString answers null without a context or on error; an empty string is returned then,
  // since building a std::string from a null pointer is undefined.
  return s ? s : "";
}

int GLInt(GLenum name) {
  // Starts at 0 so that a query the driver rejects, which leaves v untouched, answers 0.
  GLint v = 0;
  glGetIntegerv(name, &v);
  return v;
}

}  // namespace

void THardwareInfo::ReadExtensions(const std::string& extensions) {
  Extensions = extensions;
  auto has = [&extensions](const char* name) {
    return extensions.find(name) != std::string::npos ? 1 : 0;
  };
  VBOSupport = has("GL_ARB_vertex_buffer_object");
  GLTCSupport = has("GL_ARB_texture_compression");
  S3TCSupport = has("GL_EXT_texture_compression_s3tc");
  AnIsoSupport = has("GL_EXT_texture_filter_anisotropic");
  MultiTexSupport = has("GL_ARB_multitexture");
  TexBlendSupport = has("GL_EXT_texture_env_combine");
  CubemapSupport = has("GL_ARB_texture_cube_map");
  DepthmapSupport = has("GL_ARB_depth_texture");
  VPSupport = has("GL_ARB_vertex_program");
  FPSupport = has("GL_ARB_fragment_program");
  ShaderSupport = has("GL_ARB_shader_objects");
  VSSupport = has("GL_ARB_vertex_shader");
  FSSupport = has("GL_ARB_fragment_shader");
  SLSupport = has("GL_ARB_shading_language_100");
  if (VSSupport == 0 || FSSupport == 0) ShaderSupport = 0;
  ImagingSupport = has("GL_ARB_imaging");
}

void THardwareInfo::ResetState() {
  ScreenWidth = ScreenHeight = ScreenDepth = ScreenHertz = 0;
  Vendor.clear(), Renderer.clear(), OGLVersion.clear();
  ReadExtensions("");  // every extension flag back to 0
  MaxTextures = MaxTexSize = MaxLights = 0;
}

void THardwareInfo::GetInfo() {
  Vendor = GLString(GL_VENDOR);
  Renderer = GLString(GL_RENDERER);
  OGLVersion = GLString(GL_VERSION);
  ReadExtensions(GLString(GL_EXTENSIONS));
  MaxTextures = GLInt(GL_MAX_TEXTURE_UNITS);
  MaxTexSize = GLInt(GL_MAX_TEXTURE_SIZE);
  MaxLights = GLInt(GL_MAX_LIGHTS);
}

std::string THardwareInfo::Report() {
  std::ostringstream out;
  out << "Vexel Hardwareinfo:\n\n";
  out << "Vendor:         " << Vendor << "\n";
  out << "Renderer:       " << Renderer << "\n";
  out << "OpenGL-Version: " << OGLVersion << "\n\n";
  out << "Max Texture Units: " << MaxTextures << "\n";
  out << "Max Texture Size:  " << MaxTexSize << "\n";
  out << "Max Lights:        " << MaxLights << "\n\n";
  out << "OpenGL Extensions:\n";
  size_t start = 0;
  // Each search resumes just past the previous blank, so "A B C" writes "A" and "B".
  for (size_t blank = Extensions.find(' '); blank != std::string::npos;
       blank = Extensions.find(' ', start)) {
    out << Extensions.substr(start, blank - start) << "\n";
    start = blank + 1;
  }
  out << "\n- Ready -\n";
  return out.str();
}

void THardwareInfo::DisplayInfo(int log_file) {
  const std::string report = Report();
  if (log_file != 0) {
    // When the save fails, a notice is printed and the report is not sent to the console instead;
    // both branches return here.
    if (!platform::SaveTextAtomic("VexelLog.txt", report))
      platform::Print("HARDWARE: [VexelLog.txt] could not be written, report not saved");
    return;
  }
  size_t start = 0;
  // Report ends every line with '\n', so this loop prints every line up to "- Ready -", each
  // without its newline.
  for (size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', start)) {
    platform::Print(std::string_view(report).substr(start, end - start));
    start = end + 1;
  }
}
