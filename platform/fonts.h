#pragma once
// The designed fonts are Windows fonts. Where they are missing, metric-compatible faces stand
// in (Debian's fonts-liberation), so text measures the same on every machine.
//
// Installs the substitutions "MS Sans Serif" -> Liberation Sans and "Times New Roman" ->
// Liberation Serif, on Linux only: Windows has both faces. Harmless to call more than once.
// Called by the main program at start-up and by tests that measure text.
void installFontSubstitutes();
