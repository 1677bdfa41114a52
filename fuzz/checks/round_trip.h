#pragma once
// The property every file parser must keep, checked by its fuzzer and by the replay test:
// whatever the parser accepts reads as the format says, and writing it and reading it back
// gives the same content.
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace roundtrip {

enum class Parser { Register, Font, Colour, Text, Journal };
inline constexpr std::array<Parser, 5> AllParsers = {Parser::Register, Parser::Font, Parser::Colour,
                                                     Parser::Text, Parser::Journal};

// Folder and fuzzer name of a parser: "register_file", "font_file", ..., "register_journal"
QString nameOf(Parser parser);
std::optional<Parser> parserNamed(QStringView name);

// Empty when the property holds; otherwise what broke it.
QString check(Parser parser, QByteArrayView input);

} // namespace roundtrip
