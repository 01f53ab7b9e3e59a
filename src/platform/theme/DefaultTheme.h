#pragma once
// The built-in look: a calm blue and white palette, one UI font and a style sheet
// for the themed controls. A course's theme files are layered over it.
#include <QString>

namespace zv::theme {

// Fusion style, palette, font and style sheet on the application. Idempotent;
// every skinned frame calls it, so a window looks right even in a bare program.
void installDefaultTheme();
QString defaultStyleSheet();

// Named colours of the built-in look, for the few places that paint by hand.
struct Colors {
    static constexpr const char* accent = "#2d6cdf";
    static constexpr const char* window = "#f4f7fb";
    static constexpr const char* text = "#1f2933";
    static constexpr const char* border = "#cfd8e3";
};

}  // namespace zv::theme
