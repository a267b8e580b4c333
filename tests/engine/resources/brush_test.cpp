// Brushes: defaults, colour conversion, painting and comparison.
#include <gtest/gtest.h>

#include "engine/resources/brush.h"

namespace {

// A fresh brush is opaque white with no textures. CompareBrushes answers 1 for two default brushes
// and for two null pointers, and 0 when only one side is null.
TEST(Brush, NewBrushDefaultsAndCompareEqual) {
  TBrush b;
  EXPECT_EQ(b.no_texs, 0);
  EXPECT_EQ(b.red, 1);
  EXPECT_EQ(b.green, 1);
  EXPECT_EQ(b.blue, 1);
  EXPECT_EQ(b.alpha, 1);
  EXPECT_EQ(b.shine, 0);
  EXPECT_EQ(b.blend, 0);
  EXPECT_EQ(b.fx, 0);
  for (const auto& t : b.tex) EXPECT_EQ(t, nullptr);
  TBrush other;
  EXPECT_EQ(TBrush::CompareBrushes(&b, &other), 1);
  EXPECT_EQ(TBrush::CompareBrushes(nullptr, nullptr), 1);
  EXPECT_EQ(TBrush::CompareBrushes(&b, nullptr), 0);
}

TEST(Brush, CreateBrushStoresFractions) {
  // Channels given on a 0..255 scale are stored as fractions: 255 becomes 1, 0 stays 0, and 128
  // becomes 128/255, about 0.502.
  auto b = TBrush::CreateBrush(255, 128, 0);
  EXPECT_FLOAT_EQ(b->red, 1);
  EXPECT_NEAR(b->green, 0.502f, 1e-3f);
  EXPECT_FLOAT_EQ(b->blue, 0);
}

TEST(Brush, CompareIgnoresNameAndFrameOnly) {
  TBrush a, b;
  a.name = "one";
  a.tex_frame = 3;
  EXPECT_EQ(TBrush::CompareBrushes(&a, &b), 1);
  struct Change {
    const char* what;
    void (*apply)(TBrush&);
  };
  // Each entry changes one field on an otherwise default brush, so that field alone must make
  // CompareBrushes answer 0, unlike name and tex_frame above.
  const Change changes[] = {
      {"no_texs", [](TBrush& x) { x.no_texs = 1; }}, {"red", [](TBrush& x) { x.red = 0.5f; }},
      {"green", [](TBrush& x) { x.green = 0.5f; }},  {"blue", [](TBrush& x) { x.blue = 0.5f; }},
      {"alpha", [](TBrush& x) { x.alpha = 0.5f; }},  {"shine", [](TBrush& x) { x.shine = 0.5f; }},
      {"blend", [](TBrush& x) { x.blend = 3; }},     {"fx", [](TBrush& x) { x.fx = 1; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    TBrush x;
    c.apply(x);
    EXPECT_EQ(TBrush::CompareBrushes(&x, &b), 0);
  }
}

TEST(Brush, PaintKeepsTargetFrameAndCopyCarriesIt) {
  TBrush src;
  src.name = "src";
  src.tex_frame = 4;
  src.alpha = 0.25f;
  src.fx = 9;
  TBrush dst;
  dst.tex_frame = 1;
  // Paint takes name, alpha and fx from src but leaves dst's own tex_frame at 1 rather than 4.
  // Copy, by contrast, carries src's frame into a separate object.
  dst.Paint(src);
  EXPECT_EQ(dst.tex_frame, 1);
  EXPECT_EQ(dst.name, "src");
  EXPECT_EQ(dst.alpha, 0.25f);
  EXPECT_EQ(dst.fx, 9);
  auto copy = src.Copy();
  EXPECT_EQ(copy->tex_frame, 4);
  EXPECT_NE(copy.get(), &src);
}

}  // namespace
