// The display names of the bindable key codes. Codes without a name are never offered while a
// binding is cycled.
#include "settings/key_names.h"

#include <utility>

namespace settings {

namespace {

// Arrow names are single code page 437 characters that the font draws as arrows and triangles.
const std::pair<int, const char*> namedKeys[] = {
    {8, "<backspace>"}, {9, "<tab>"},   {13, "<enter>"},      {27, "<escape>"},  {32, "<space>"},
    {187, "<F1>"},      {188, "<F2>"},  {189, "<F3>"},        {190, "<F4>"},     {191, "<F5>"},
    {192, "<F6>"},      {193, "<F7>"},  {194, "<F8>"},        {195, "<F9>"},     {196, "<F10>"},
    {199, "<home>"},    {200, "\x18"},  {201, "<page up>"},   {203, "\x11"},     {205, "\x10"},
    {207, "<end>"},     {208, "\x19"},  {209, "<page down>"}, {210, "<insert>"}, {211, "<delete>"},
    {261, "<F11>"},     {262, "<F12>"},
};

KeyNameTable makeKeyNames() {
  KeyNameTable names;
  // The printable characters name themselves, except the blank (named above) and the lower-case
  // letters, which key texts never hold because they are upper-cased before coding.
  for (int code = 33; code <= 96; ++code)
    names[static_cast<std::size_t>(code)] = std::string(1, static_cast<char>(code));
  for (int code = 123; code <= 126; ++code)
    names[static_cast<std::size_t>(code)] = std::string(1, static_cast<char>(code));
  for (const auto& [code, name] : namedKeys) names[static_cast<std::size_t>(code)] = name;
  return names;
}

}  // namespace

const KeyNameTable& keyNames() {
  static const KeyNameTable names = makeKeyNames();
  return names;
}

}  // namespace settings
