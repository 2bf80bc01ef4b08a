// The names scripts give keys, held to the key texts those keys type.
#include "platform/host/script_key_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using pc::HostKey;
using pc::KeyModifiers;
using pc::KeyText;

KeyText one(int c) {
  return KeyText::character(static_cast<std::uint8_t>(c));
}

const KeyModifiers shift{.shift = true};
const KeyModifiers ctrl{.ctrl = true};
const KeyModifiers alt{.alt = true};
const KeyModifiers numLock{.numLock = true};

struct Name {
  const char* name;
  std::optional<host::NamedKey> key;
};

host::NamedKey named(HostKey key, KeyModifiers modifiers = {}) {
  return {key, modifiers};
}

const Name names[] = {
    {"a", named(HostKey::A)},
    {"A", named(HostKey::A, shift)},
    {"+", named(HostKey::Equals, shift)},
    {"#", named(HostKey::Digit3, shift)},
    {"-", named(HostKey::Minus)},
    {"\\", named(HostKey::Backslash)},
    {"\"", named(HostKey::Apostrophe, shift)},
    {"Up", named(HostKey::Up)},
    {"up", named(HostKey::Up)},
    {"PageDown", named(HostKey::PageDown)},
    {"Escape", named(HostKey::Escape)},
    {"Space", named(HostKey::Space)},
    {"F1", named(HostKey::F1)},
    {"F12", named(HostKey::F12)},
    {"Ctrl+Left", named(HostKey::Left, ctrl)},
    {"Alt+F1", named(HostKey::F1, alt)},
    {"Shift+Tab", named(HostKey::Tab, shift)},
    {"Ctrl+a", named(HostKey::A, ctrl)},
    {"Ctrl++", named(HostKey::Equals, {.shift = true, .ctrl = true})},
    {"Ctrl+Alt+Delete", named(HostKey::Delete, {.ctrl = true, .alt = true})},
    {"KP8", named(HostKey::Keypad8)},
    {"KP.", named(HostKey::KeypadPeriod)},
    {"KPEnter", named(HostKey::KeypadEnter)},
    {"NumLock+KP0", named(HostKey::Keypad0, numLock)},
    {"", std::nullopt},
    {"Ctrl+", std::nullopt},
    {"F0", std::nullopt},
    {"F13", std::nullopt},
    {"F01", std::nullopt},
    {"KP10", std::nullopt},
    {"Uparrow", std::nullopt},
    {"Meta+a", std::nullopt},
    {"\t", std::nullopt},
    {"\xE9", std::nullopt},
};

bool sameModifiers(const KeyModifiers& a, const KeyModifiers& b) {
  return a.shift == b.shift && a.ctrl == b.ctrl && a.alt == b.alt && a.capsLock == b.capsLock &&
         a.numLock == b.numLock;
}

TEST(KeyFromName, NamesKeysWithTheirModifiersAndRejectsUnknownNames) {
  for (const Name& n : names) {
    SCOPED_TRACE(std::string("\"") + n.name + "\"");
    const std::optional<host::NamedKey> key = host::keyFromName(n.name);
    ASSERT_EQ(key.has_value(), n.key.has_value());
    if (!key) continue;
    EXPECT_EQ(key->key, n.key->key);
    EXPECT_TRUE(sameModifiers(key->modifiers, n.key->modifiers));
  }
}

// A named key must type what its name says, or scripts would press the wrong keys.
TEST(KeyFromName, EveryPrintableCharacterTypesItself) {
  for (int c = 32; c <= 126; ++c) {
    const std::string name(1, static_cast<char>(c));
    SCOPED_TRACE(name);
    const std::optional<host::NamedKey> key = host::keyFromName(name);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(pc::pcKeyText(key->key, key->modifiers), one(c));
  }
}

}  // namespace
