// Trigonometry, exponentials and powers built only from IEEE additions, multiplications and
// divisions (and sqrt), so the art and sound come out bit-for-bit the same whatever the compiler
// folds at build time or the maths library answers at run time: the optimised and the sanitized
// build trees must write identical files. Accurate to a few units in the last place of a float.
#pragma once

#include <cmath>

namespace assetmaker {

namespace dmath_detail {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kLn2 = 0.693147180559945309417232121458;

// sin(r) for |r| <= pi, Taylor series to the 23rd power (error far below float precision).
inline double SinReduced(double r) {
  const double r2 = r * r;
  double term = r, sum = r;
  for (int n = 1; n <= 11; ++n) {
    term *= -r2 / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

inline double Reduce(double x) {
  // x - k * 2 pi with k the nearest integer; floor and subtraction are exact enough here.
  const double k = std::floor(x / kTwoPi + 0.5);
  return x - k * kTwoPi;
}

inline double ExpD(double x) {
  if (x < -700) return 0.0;
  if (x > 700) x = 700;
  const double n = std::floor(x / kLn2 + 0.5);
  const double r = x - n * kLn2;
  double term = 1, sum = 1;
  for (int i = 1; i <= 16; ++i) {
    term *= r / i;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(n));
}

inline double LogD(double x) {
  if (x <= 0) return -1e300;
  int e = 0;
  const double m = std::frexp(x, &e);  // x = m * 2^e, m in [0.5, 1)
  // log(m) = 2 atanh((m - 1) / (m + 1))
  const double t = (m - 1) / (m + 1), t2 = t * t;
  double term = t, sum = t;
  for (int n = 3; n <= 41; n += 2) {
    term *= t2;
    sum += term / n;
  }
  return 2 * sum + e * kLn2;
}

inline double AtanD(double x) {
  // Reduce to |x| <= 1, then to |x| <= tan(pi/12) by the addition formula, then a series.
  bool invert = false, negative = false;
  if (x < 0) {
    x = -x;
    negative = true;
  }
  if (x > 1) {
    x = 1 / x;
    invert = true;
  }
  constexpr double kTan15 = 0.267949192431122706472553658494;  // tan(pi/12)
  constexpr double kPi6 = 0.523598775598298873077107230547;
  double offset = 0;
  if (x > kTan15) {
    x = (x * 1.732050807568877293527446341506 - 1) / (x + 1.732050807568877293527446341506);
    offset = kPi6;
  }
  const double x2 = x * x;
  double term = x, sum = x;
  for (int n = 3; n <= 31; n += 2) {
    term *= -x2;
    sum += term / n;
  }
  double r = sum + offset;
  if (invert) r = 1.5707963267948966192313216916398 - r;
  return negative ? -r : r;
}

}  // namespace dmath_detail

// Pi in float, and degrees to radians as the art was drawn with them: times pi, then over 180.
constexpr float kPi = 3.14159265f;
inline float Rad(float degrees) { return degrees * kPi / 180.0f; }

inline float Sin(float radians) {
  return static_cast<float>(dmath_detail::SinReduced(dmath_detail::Reduce(radians)));
}
inline float Cos(float radians) {
  return static_cast<float>(
      dmath_detail::SinReduced(dmath_detail::Reduce(radians + 1.5707963267948966192313216916398)));
}
inline float Exp(float x) { return static_cast<float>(dmath_detail::ExpD(x)); }
inline float Pow(float base, float power) {
  if (base <= 0) return 0.0f;
  return static_cast<float>(dmath_detail::ExpD(power * dmath_detail::LogD(base)));
}
inline float Tanh(float x) {
  const double e = dmath_detail::ExpD(2.0 * x);
  return static_cast<float>((e - 1) / (e + 1));
}
inline float Square(float x) { return x * x; }
inline float Hypot(float x, float y) { return std::sqrt(x * x + y * y); }
// Angle of (x, y) in radians, as atan2(y, x).
inline float Atan2(float y, float x) {
  constexpr double kPiD = 3.14159265358979323846264338328;
  if (x == 0 && y == 0) return 0.0f;
  if (x == 0) return static_cast<float>(y > 0 ? kPiD / 2 : -kPiD / 2);
  double a = dmath_detail::AtanD(static_cast<double>(y) / x);
  if (x < 0) a += (y >= 0 ? kPiD : -kPiD);
  return static_cast<float>(a);
}

}  // namespace assetmaker
