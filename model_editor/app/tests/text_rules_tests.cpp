// The pure rules under the window: the Windows-1251 table, the rule for entered text, the textures folder proposals and
// the display check.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "model_editor/core/Cp1251.h"
#include "model_editor/core/EnteredText.h"
#include "model_editor/core/ReadablePath.h"
#include "model_editor/core/TexturesFolder.h"

namespace {

TEST(Cp1251, EveryNonZeroByteSurvivesBothWays) {
  for (int value = 1; value < 256; ++value) {
    const std::string byte(1, static_cast<char>(value));
    const std::u16string wide = Cp1251ToUtf16(byte);
    ASSERT_EQ(wide.size(), 1u) << value;
    EXPECT_EQ(Utf16ToCp1251(wide), byte) << value;
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), byte) << value;
  }
}

TEST(Cp1251, KnownCharacters) {
  struct Case {
    unsigned char byte;
    char16_t character;
  };
  const Case cases[] = {
      {'A', u'A'},  {0x7F, 0x007F}, {0x80, u'Ђ'},   {0x88, u'€'},   {0x98, 0x0098},
      {0xA8, u'Ё'}, {0xB8, u'ё'},   {0xB9, u'№'},   {0xC0, u'А'},   {0xDF, u'Я'},
      {0xE0, u'а'}, {0xFF, u'я'},   {0xA0, 0x00A0}, {0xAD, 0x00AD}, {0x96, u'–'},
  };
  for (const Case& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(Cp1251ToUtf16(byte), std::u16string(1, c.character)) << int(c.byte);
  }
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
  EXPECT_EQ(Utf8ToCp1251("Привет, мир"), "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0");
}

TEST(Cp1251, CharactersWithoutAByteBecomeQuestionMarks) {
  const std::map<std::u16string, std::string> cases = {
      {u"\u00E9", "?"},                          // é is not in the code page
      {u"a\u4E2Db", "a?b"},                      // CJK
      {u"\U0001F600x", "?x"},                    // a surrogate pair is one character
      {std::u16string(1, 0xD800) + u"x", "?x"},  // a lone surrogate
      {u"\u0099", "?"},                          // a control character the code page does not carry
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(Utf16ToCp1251(text), bytes);
  EXPECT_EQ(Utf8ToCp1251("\xC3\xA9"), "?");
  EXPECT_EQ(Utf8ToCp1251("a\xFF"
                         "b"),
            "a?b");                              // not UTF-8 at all
  EXPECT_EQ(Utf8ToCp1251("a\xE2\x82"), "a?");    // cut short
  EXPECT_EQ(Utf8ToCp1251("\xC0\xAF"), "?");      // overlong
  EXPECT_EQ(Utf8ToCp1251("\xED\xA0\x80"), "?");  // an encoded surrogate
}

// The one rule behind a save, START and the command-line tool: a text is encoded whole or
// refused with the first character the code page lacks, never saved with '?'.
TEST(Cp1251, ExactEncodingRefusesAndNamesTheFirstMissingCharacter) {
  struct Case {
    const char* text;
    const char* bytes;    // when complete
    const char* missing;  // "" when complete
  };
  const Case cases[] = {
      {"", "", ""},
      {"act\\act_face", "act\\act_face", ""},
      {"Привет ?", "\xCF\xF0\xE8\xE2\xE5\xF2 ?", ""},  // a typed '?' is a character like any other
      {"\xC2\x98", "\x98", ""},                        // U+0098 is carried by the undefined byte
      {"Zo\xC3\xAB\xE4\xB8\xAD", "", "\xC3\xAB"},      // "Zoë中": the ë comes first
      {"a\xE4\xB8\xAD", "", "\xE4\xB8\xAD"},           // 中
      {"\xF0\x9F\x98\x80", "", "\xF0\x9F\x98\x80"},    // a character beyond 16 bits
      {"a\xFF"
       "b",
       "", "\xEF\xBF\xBD"},                  // not UTF-8: U+FFFD stands for it
      {"\xEF\xBF\xBD", "", "\xEF\xBF\xBD"},  // U+FFFD itself has no byte either
  };
  for (const Case& c : cases) {
    const Cp1251Encoding encoded = EncodeCp1251Exactly(c.text);
    EXPECT_EQ(encoded.missing, c.missing) << c.text;
    EXPECT_EQ(encoded.Complete(), std::string(c.missing).empty()) << c.text;
    EXPECT_EQ(encoded.bytes, c.bytes) << c.text;
  }
}

// The rule for text the user enters (window fields, tavrin-cli options and table cells): on
// top of the exact encoding, a control character refuses the text, unless the text is the
// string as it was, which keeps its bytes.
TEST(EnteredText, ControlCharactersAreRefusedAndNamedUnlessTheStringIsUnchanged) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> kept;
    std::string bytes;  // when complete
    std::string named;  // the refused character as a message names it; "" when complete
    bool control;
  };
  const Case cases[] = {
      {"plain", "act\\act_face", std::nullopt, "act\\act_face", "", false},
      {"Cyrillic", "Лицо", std::nullopt, "\xCB\xE8\xF6\xEE", "", false},
      {"NUL inside", "act\0face"s, std::nullopt, "", "U+0000", true},
      {"tab", "a\tb", std::nullopt, "", "U+0009", true},
      {"line break", "a\r\nb", std::nullopt, "", "U+000D", true},
      {"last control character", "\x1F", std::nullopt, "", "U+001F", true},
      {"DEL is no control character here", "a\x7F", std::nullopt, "a\x7F", "", false},
      {"missing character first", "中\t", std::nullopt, "", "中", false},
      {"control character first", "\t中", std::nullopt, "", "U+0009", true},
      {"unchanged string keeps its tab", "a\tb", "a\tb", "a\tb", "", false},
      {"unchanged Cyrillic with a tab", "Лицо\x01", "\xCB\xE8\xF6\xEE\x01",
       "\xCB\xE8\xF6\xEE\x01", "", false},
      {"changed string with a tab", "a\tc", "a\tb", "", "U+0009", true},
      {"unchanged string, still no character of the code page", "中", "?", "", "中", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Cp1251Encoding encoded =
        c.kept ? EncodeEnteredText(c.text, *c.kept) : EncodeEnteredText(c.text);
    EXPECT_EQ(encoded.Complete(), c.named.empty());
    EXPECT_EQ(encoded.bytes, c.bytes);
    EXPECT_EQ(RefusedCharacterName(encoded), c.named);
    EXPECT_EQ(encoded.control, c.control);
  }
}

TEST(ReadablePath, NamesThatAreNotUtf8AreDecodedAsWindows1251) {
  const std::map<std::string, std::string> cases = {
      {"/home/me/model.ogf", "/home/me/model.ogf"},
      {"/home/\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F/a.ogf", "/home/Вася/a.ogf"},  // UTF-8 stays
      {"/mods/\xCC\xEE\xE4/\xF1\xF2\xE0\xEB\xEA\xE5\xF0.ogf", "/mods/Мод/сталкер.ogf"},
      // Each name on its own: one UTF-8 name beside one in Windows-1251.
      {"\xD0\x92/\xC2", "В/В"},
      {"a\xFF", "aя"},
      {"", ""},
      {"/", "/"},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(ReadablePath(bytes), shown) << bytes;
  EXPECT_TRUE(IsUtf8("\xEF\xBF\xBD"));
  EXPECT_FALSE(IsUtf8("\xC0\xAF"));
}

struct FolderCase {
  const char* folder;
  char separator;
  const char* proposal;
};

TEST(TexturesFolder, ForTheCommandLineArgument) {
  const FolderCase cases[] = {
      {"C:\\game\\meshes", '\\', "C:\\game\\textures\\"},
      {"C:\\game\\meshes\\", '\\', "C:\\game\\meshes\\textures\\"},
      {"C:meshes", '\\', "C:textures\\"},
      {"meshes", '\\', "textures\\"},
      {"/game/meshes", '/', "/game/textures/"},
      {"/game/meshes/", '/', "/game/meshes/textures/"},
      {"/", '/', "/textures/"},
      {"meshes", '/', "textures/"},
      {"/a\\b/c\\d", '/', "/a\\b/textures/"},  // only the given separator splits
  };
  for (const FolderCase& c : cases) {
    EXPECT_EQ(TexturesFolderForArgument(c.folder, c.separator), c.proposal) << c.folder;
  }
}

TEST(TexturesFolder, ForThePickedFolder) {
  const FolderCase cases[] = {
      {"D:\\gamedata\\meshes\\actors", '\\', "D:\\gamedata\\textures\\"},
      {"D:\\mods\\Meshes", '\\', "D:\\mods\\Meshes\\textures\\"},
      {"D:\\", '\\', "D:\\textures\\"},
      {"D:\\a\\meshes\\b\\meshes", '\\', "D:\\a\\textures\\"},  // the first occurrence
      {"D:\\mymeshes2", '\\', "D:\\mytextures\\"},              // anywhere in a name
      {"/gamedata/meshes/actors", '/', "/gamedata/textures/"},
      {"/mods/Meshes", '/', "/mods/Meshes/textures/"},
      {"/mods/Meshes/", '/', "/mods/Meshes/textures/"},
      {"/", '/', "/textures/"},
  };
  for (const FolderCase& c : cases) {
    EXPECT_EQ(TexturesFolderForPickedFolder(c.folder, c.separator), c.proposal) << c.folder;
  }
}

}  // namespace
