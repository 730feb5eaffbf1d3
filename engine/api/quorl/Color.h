#pragma once

namespace quorl {

// Red, green, blue and alpha, nominally 0 to 1; the renderer clamps when it converts to bytes.
class Color {
public:
    constexpr Color(double r, double g, double b, double a) : r(r), g(g), b(b), a(a) {}
    constexpr Color(double r, double g, double b) : Color(r, g, b, 1.0) {}

    void SetColor(double red, double green, double blue) { SetColor(red, green, blue, 1.0); }
    void SetColor(double red, double green, double blue, double alpha) {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }

    double R() const { return r; }
    double G() const { return g; }
    double B() const { return b; }
    double A() const { return a; }

    static Color& white() { return _white; }
    static Color& red() { return _red; }
    static Color& green() { return _green; }
    static Color& blue() { return _blue; }
    static Color& cyan() { return _cyan; }
    static Color& magenta() { return _magenta; }
    static Color& yellow() { return _yellow; }
    static Color& black() { return _black; }
    static Color& purple() { return _purple; }
    static Color& lime() { return _lime; }
    static Color& orange() { return _orange; }
    static Color& transparent() { return _transparent; }

    // Constant-initialised, so they hold their values even for code that runs before main.
    static Color _white, _red, _green, _blue, _cyan, _magenta, _yellow, _black, _purple, _lime, _orange, _transparent;

private:
    double r;
    double g;
    double b;
    double a;
};

} // namespace quorl
