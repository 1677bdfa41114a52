#include "register/main_window.h"

// The register, font and colour files come with the register spine.
void TForm1::Save() {}
void TForm1::Open() {}
void TForm1::Savef() {}
void TForm1::Openf() {}
void TForm1::opencol() {}
void TForm1::savecol() {}
