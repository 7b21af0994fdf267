// Twips (1/1440 inch) to pixels and back, at the logical resolution of a widget.
#pragma once

#include <QWidget>
#include <cmath>

namespace lookup {

class Twips {
public:
    explicit Twips(const QWidget* widget) : dpi_(widget->logicalDpiX() > 0 ? widget->logicalDpiX() : 96) {}

    int aPixeles(double twips) const { return static_cast<int>(std::lround(twips * dpi_ / 1440.0)); }
    double aTwips(int pixeles) const { return pixeles * 1440.0 / dpi_; }

private:
    int dpi_;
};

}  // namespace lookup
