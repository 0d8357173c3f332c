// The geometry structs UIKit passes by value. They are declared here, with CoreGraphics'
// names and layout, on every platform: the library includes no framework header, and a
// send's arguments and its type encoding ("{CGRect={CGPoint=dd}{CGSize=dd}}") depend only on
// that layout, which 64-bit iOS fixes (CGFloat is double there).
#pragma once

namespace objc {

using CGFloat = double;
struct CGPoint {
  CGFloat x;
  CGFloat y;
};
struct CGSize {
  CGFloat width;
  CGFloat height;
};
struct CGRect {
  CGPoint origin;
  CGSize size;
};
static_assert(sizeof(CGFloat) == 8, "CGFloat is double on every 64-bit target");
static_assert(sizeof(CGRect) == 4 * sizeof(CGFloat), "CGRect is four CGFloats, unpadded");

}  // namespace objc
