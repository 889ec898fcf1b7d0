// The pure rules under the window: the Windows-1251 table, the textures folder proposals and
// the display check.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model_editor/core/Cp1251.h"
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
