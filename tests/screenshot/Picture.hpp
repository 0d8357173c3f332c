// A PNG read back for tests: pixels, and the table rows found the way a person sees them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace screenshot_test {

struct Rgb {
  int r;
  int g;
  int b;
};

struct Rect {
  int left;
  int top;
  int right;   // exclusive
  int bottom;  // exclusive
};

// Vertical stretch of a picture, in pixels: [top, bottom).
struct Band {
  int top;
  int bottom;
};

using PixelTest = std::function<bool(Rgb)>;

bool isWhite(Rgb c);
bool isDark(Rgb c);   // text in black
bool isGreen(Rgb c);  // a switch that is on
bool isBlue(Rgb c);   // the tint: bar buttons and check marks
bool isGrey(Rgb c);   // grey text, chevrons, an off switch's outline
bool isRed(Rgb c);    // a notice's red text
bool isInk(Rgb c);    // anything but the grouped background

class Picture {
 public:
  explicit Picture(const std::string& path);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  Picture(Picture&&) = delete;
  Picture& operator=(Picture&&) = delete;

  [[nodiscard]] bool loaded() const;
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] Rgb at(int x, int y) const;
  [[nodiscard]] int count(Rect area, const PixelTest& test) const;
  // The smallest rectangle holding every pixel of `area` that passes; empty (right <= left)
  // when none does.
  [[nodiscard]] Rect extent(Rect area, const PixelTest& test) const;
  // The table's rows, top to bottom: the white stretches along the right edge below the
  // bars, where only row backgrounds, separators and the grouped background meet.
  [[nodiscard]] std::vector<Band> rows() const;
  // The stretches of `area`, top to bottom, whose every line has a pixel that passes (gaps of
  // up to `join` lines inside one stretch allowed, as between two lines of one text).
  [[nodiscard]] std::vector<Band> bands(Rect area, const PixelTest& test, int join) const;

 private:
  cairo_surface_t* surface_;
};

}  // namespace screenshot_test
