// The display's built-in bitmap font, drawn straight through OpenGL outside the 2D layer.
#include "platform/display_text.h"

#include <GL/glew.h>

#include "platform/display.h"
#include "platform/image_font.h"

namespace platform {

void DisplayText(int x, int y, std::string_view text) {
    if (!DisplayOpen() || text.empty()) return;
    const TImageFont& font = *BuiltinFont();
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT |
                 GL_TRANSFORM_BIT);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, GraphicsWidth(), GraphicsHeight(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, GraphicsWidth(), GraphicsHeight());

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The glyph dots are fully opaque or fully clear: the alpha test draws them whether or not
    // the caller blends.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    font.BindTexture();

    const float aw = float(font.atlas().width()), ah = float(font.atlas().height());
    float pen = float(x);
    glBegin(GL_QUADS);
    for (char c : text) {
        const TImageFont::Glyph& g = font.glyph(static_cast<unsigned char>(c));
        if (g.width > 0) {
            const float x0 = pen + float(g.offsetX), y0 = float(y + g.offsetY);
            const float x1 = x0 + float(g.width), y1 = y0 + float(g.height);
            const float u0 = float(g.atlasX) / aw, v0 = float(g.atlasY) / ah;
            const float u1 = float(g.atlasX + g.width) / aw, v1 = float(g.atlasY + g.height) / ah;
            glTexCoord2f(u0, v0); glVertex2f(x0, y0);
            glTexCoord2f(u1, v0); glVertex2f(x1, y0);
            glTexCoord2f(u1, v1); glVertex2f(x1, y1);
            glTexCoord2f(u0, v1); glVertex2f(x0, y1);
        }
        pen += float(g.advance);
    }
    glEnd();

    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace platform
