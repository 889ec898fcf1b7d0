// The Windows programs as Explorer and the loader see them: subsystem, manifest, icon and
// version information, read back from the built files beside this test.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One row per built executable: its file name beside the test, the prefix its FileDescription must
// start with, and whether it is a window program.
struct Program {
  const wchar_t* file;
  const char* descriptionStart;
  bool window;  // a window program: GUI subsystem and an icon
};

// tavrin.exe and kelbrin.exe are built only with the toolkit, and tavrin-cli.exe needs it too.
const std::vector<Program>& Programs() {
  // A function-local static, so ValuesIn reads a list built once; kelbrin-cli.exe is always
  // tested, the other three only when MODTOOLS_WITH_WINDOWS is defined.
  static const std::vector<Program> programs = {
#ifdef MODTOOLS_WITH_WINDOWS
      {L"tavrin.exe", "Tavrin", true},
      {L"kelbrin.exe", "Kelbrin", true},
      {L"tavrin-cli.exe", "tavrin-cli", false},
#endif
      {L"kelbrin-cli.exe", "kelbrin-cli", false},
  };
  return programs;
}

// Takes the running test's own path up to and including its last slash or backslash and appends
// `file`; with no separator, npos + 1 wraps to 0 and `file` is returned alone.
std::wstring BesideThisTest(const wchar_t* file) {
  wchar_t own[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH * 4);
  std::wstring path(own, length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + file;
}

std::string Narrow(const std::wstring& wide) {
  std::string text;
  for (wchar_t c : wide) text += c < 0x80 ? static_cast<char>(c) : '?';
  return text;
}

// The PE header's subsystem field, read from the file's bytes.
WORD SubsystemOf(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file too short for the headers gives 0, which equals neither expected subsystem, so the test
  // fails instead of reading past the buffer.
  if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) return 0;
  IMAGE_DOS_HEADER dos;
  std::memcpy(&dos, bytes.data(), sizeof dos);
  // e_lfanew is the file offset of the NT headers; the size check comes before the copy so a bad
  // offset cannot read out of range.
  if (dos.e_magic != IMAGE_DOS_SIGNATURE ||
      bytes.size() < static_cast<std::size_t>(dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS64))
    return 0;
  IMAGE_NT_HEADERS64 nt;
  std::memcpy(&nt, bytes.data() + dos.e_lfanew, sizeof nt);
  return nt.Signature == IMAGE_NT_SIGNATURE ? nt.OptionalHeader.Subsystem : 0;
}

// Reads one named string from the version block's fixed string table; "(missing)" never equals an
// expected value, so an absent entry fails the comparison and shows in the message.
std::string VersionString(const std::vector<BYTE>& block, const wchar_t* name) {
  const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) ||
      value == nullptr)
    return "(missing)";
  // The returned length may count the terminating null, so trailing nulls are trimmed before
  // comparing.
  std::wstring text(value, length);
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return Narrow(text);
}

// Parameterized over Programs(), giving one test instance per executable.
class WindowsIdentityTest : public ::testing::TestWithParam<Program> {};

TEST_P(WindowsIdentityTest, SubsystemManifestIconAndVersionInformation) {
  const Program& program = GetParam();
  const std::wstring path = BesideThisTest(program.file);
  // Stops this instance at once when the executable was not built beside the test, printing its
  // path.
  ASSERT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << Narrow(path);

  // A window program opens no console when started from Explorer; a tool keeps its console.
  EXPECT_EQ(SubsystemOf(path),
            program.window ? IMAGE_SUBSYSTEM_WINDOWS_GUI : IMAGE_SUBSYSTEM_WINDOWS_CUI);

  // Mapped only for its resources: no code of the program runs and its imports are not resolved.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  // Looks up the application manifest by its numeric name and type; a missing manifest ends the
  // test.
  HRSRC manifestResource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(manifestResource, nullptr) << "no application manifest";
  const char* manifestBytes =
      static_cast<const char*>(LockResource(LoadResource(module, manifestResource)));
  // The resource is not null-terminated, so its size bounds the copy; the copy also outlives
  // FreeLibrary below.
  const std::string manifest(manifestBytes, SizeofResource(module, manifestResource));
  // Each required setting is matched as a substring, and each missing one is reported on its own.
  for (const char* setting : {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2<",
                              ">true</longPathAware>", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                              ">UTF-8</activeCodePage>", "level=\"asInvoker\""}) {
    EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
  }
  constexpr WORD kGroupIcon = 14;  // RT_GROUP_ICON, spelt for wide calls
  const bool hasIcon = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(kGroupIcon)) != nullptr;
  // Both ways: a window program must carry an icon group and a console tool must not.
  EXPECT_EQ(hasIcon, program.window);
  FreeLibrary(module);

  DWORD ignored = 0;
  // The second argument is an output the call requires but the test does not use.
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version information";
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  EXPECT_EQ(VersionString(block, L"ProductName"), "Tavrin and Kelbrin");
  EXPECT_EQ(VersionString(block, L"ProductVersion"), MODTOOLS_VERSION);
  EXPECT_EQ(VersionString(block, L"FileVersion"), MODTOOLS_VERSION);
  EXPECT_EQ(VersionString(block, L"OriginalFilename"), Narrow(program.file));
  // rfind(prefix, 0) == 0 holds only when the description starts with the prefix, e.g. "Tavrin"
  // for tavrin.exe.
  EXPECT_EQ(VersionString(block, L"FileDescription").rfind(program.descriptionStart, 0), 0u)
      << VersionString(block, L"FileDescription");
  EXPECT_NE(VersionString(block, L"LegalCopyright").find("MIT"), std::string::npos);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  // The root query "\\" yields the fixed-size version record rather than a string.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // The major number fills the high 16 bits and the minor the low 16, e.g. version 1.1 gives
  // 0x00010001.
  EXPECT_EQ(fixed->dwFileVersionMS,
            static_cast<DWORD>(MODTOOLS_VERSION_MAJOR << 16 | MODTOOLS_VERSION_MINOR));
}

// Test names keep the file name up to its first dot and drop hyphens, since gtest names take only
// letters, digits and underscores: "tavrin-cli.exe" becomes "tavrincli".
INSTANTIATE_TEST_SUITE_P(BuiltPrograms, WindowsIdentityTest, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           std::string name;
                           for (wchar_t c : std::wstring(info.param.file)) {
                             if (c == L'.') break;
                             if (c != L'-') name += static_cast<char>(c);
                           }
                           return name;
                         });

}  // namespace
