// Size and length fields near and beyond 2^31 in otherwise sound files: no offset may
// overflow; each loader either carries on where such a field is not used, or stops with a
// clear message, and what it accepts it can write back and read again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "OGFFile.h"
#include "byte_utils/hex_text.h"
#include "byte_utils/little_endian.h"
#include "model_editor/testing/shown_messages.h"
#include "ogg_page.h"
#include "sound_file.h"
#include "sound_fixtures.h"
#include "test_support/scratch_folder.h"
#include "testing/ogf_builder.h"

namespace {

using test_support::Bytes;
using test_support::ScratchFolder;

const std::vector<std::uint32_t> kWildSizes = {0x7FFFFFF8u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};

using byte_utils::HexU32;

// ---- Models ---------------------------------------------------------------------------

std::string OverReadMessage(std::int64_t by, std::int64_t position) {
  return "Ошибка чтения сегмента данных:\r\nПрочитано на " + std::to_string(by) +
         " байт больше!\r\nПозиция чтения " + std::to_string(position) + ".";
}

std::string ReadMessage(std::int64_t count, std::int64_t left, std::int64_t position) {
  return "Ошибка чтения сегмента данных:\r\nПопытка прочитать " + std::to_string(count) +
         " байт из оставшихся " + std::to_string(left) + "!\r\nПозиция чтения " +
         std::to_string(position) + ".";
}

std::string ChildNumberMessage(int index, std::int32_t read, std::int64_t position) {
  return "Неверный номер сегмента данных элемента № " + std::to_string(index) +
         " !\r\nОжидается - " + std::to_string(index) + ", прочитан - " + std::to_string(read) +
         ".\r\nПозиция чтения " + std::to_string(position) + ".";
}

struct ModelField {
  std::string name;
  // Offset of the size field in the file made from the default model.
  std::function<std::size_t(const ogf_testing::ModelLayout&)> offset;
  // The log the load must leave for a field value; empty: the field is not used.
  std::function<std::string(std::uint32_t, const ogf_testing::ModelLayout&, std::size_t fileSize)>
      expectedLog;
};

// Where the child's texture strings end, i.e. where the remainders of the texture chunk and
// the child are measured from.
std::int64_t AfterTextureStrings(const ogf_testing::ModelLayout& layout) {
  const ogf_testing::ChildShape child;
  return static_cast<std::int64_t>(layout.textureAt[0] + 8 + child.texture.size() + 1 +
                                   child.shader.size() + 1);
}

std::vector<ModelField> ModelFields() {
  auto unused = [](std::uint32_t, const ogf_testing::ModelLayout&, std::size_t) {
    return std::string();
  };
  return {
      {"HeaderChunk", [](const auto&) { return std::size_t{4}; }, unused},
      {"DescChunk", [](const auto&) { return std::size_t{52 + 4}; }, unused},
      {"ChildHeaderChunk", [](const auto& l) { return l.childAt[0] + 8 + 4; }, unused},
      // The texture chunk's end is where bytes beyond its two strings end.
      {"TextureChunk", [](const auto& l) { return l.textureAt[0] + 4; },
       [](std::uint32_t v, const ogf_testing::ModelLayout& l, std::size_t fileSize) {
         const std::int64_t start = static_cast<std::int64_t>(l.textureAt[0]) + 8;
         const std::int64_t end = start + static_cast<std::int32_t>(v);
         const std::int64_t position = AfterTextureStrings(l);
         if (end < position) return OverReadMessage(position - end, position);
         return ReadMessage(end - position, static_cast<std::int64_t>(fileSize) - position,
                            position);
       }},
      {"ChildrenChunk", [](const auto& l) { return l.childrenAt + 4; },
       [](std::uint32_t v, const ogf_testing::ModelLayout& l, std::size_t) {
         const std::int64_t start = static_cast<std::int64_t>(l.childrenAt) + 8;
         const std::int64_t size = static_cast<std::int32_t>(v);
         // A huge size: the tail's chunk (id 13) is taken for the next child.
         if (size > 0) return ChildNumberMessage(1, 13, static_cast<std::int64_t>(l.tailAt));
         return OverReadMessage(-size, start);  // the end lies before the first child
       }},
      {"ChildChunk", [](const auto& l) { return l.childAt[0] + 4; },
       [](std::uint32_t v, const ogf_testing::ModelLayout& l, std::size_t fileSize) {
         const std::int64_t start = static_cast<std::int64_t>(l.childAt[0]) + 8;
         const std::int64_t end = start + static_cast<std::int32_t>(v);
         const std::int64_t position = AfterTextureStrings(l);
         if (end < position) return OverReadMessage(position - end, position);
         return ReadMessage(end - position, static_cast<std::int64_t>(fileSize) - position,
                            position);
       }},
  };
}

struct ModelCase {
  ModelField field;
  std::uint32_t value;
};

void PrintTo(const ModelCase& c, std::ostream* out) {
  *out << c.field.name << " " << HexU32(c.value);
}

class ModelSizeFieldTest : public testing::TestWithParam<ModelCase> {};

TEST_P(ModelSizeFieldTest, LoadStopsWithMessageOrWritesSizesAfresh) {
  const ModelCase& c = GetParam();
  const ogf_testing::ModelShape shape;
  const ogf_testing::ModelLayout layout = ogf_testing::LayoutOf(shape);
  const Bytes original = ogf_testing::BuildModel(shape);
  Bytes patched = original;
  byte_utils::WriteU32LE(&patched[c.field.offset(layout)], c.value);
  ScratchFolder folder;
  folder.Put("m.ogf", patched);
  const std::string expected = c.field.expectedLog(c.value, layout, patched.size());

  TOGFFile model;
  EXPECT_EQ(ogf_testing::Shown(model.LoadFromFile(folder.File("m.ogf"))), expected);

  TOGFFile names;
  TChunkedFile buffer;
  EXPECT_EQ(ogf_testing::Shown(names.LoadNamesFromFile(folder.File("m.ogf"), buffer)), expected);

  if (expected.empty()) {
    // A field the load does not use is written afresh: the file as it was before the patch.
    EXPECT_EQ(ogf_testing::Shown(model.SaveToFile(folder.File("saved.ogf"))), "");
    EXPECT_EQ(test_support::ReadBytes(folder.File("saved.ogf")), original);
  }
}

std::vector<ModelCase> ModelCases() {
  std::vector<ModelCase> cases;
  for (const ModelField& field : ModelFields()) {
    for (std::uint32_t value : kWildSizes) cases.push_back({field, value});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Fields, ModelSizeFieldTest, testing::ValuesIn(ModelCases()),
                         [](const auto& info) {
                           return info.param.field.name + "_" + HexU32(info.param.value);
                         });

// ---- Sounds ---------------------------------------------------------------------------

enum class SoundField { VendorLength, CommentCount, FirstCommentLength };

struct SoundCase {
  std::string name;
  SoundField field;
  std::uint32_t value;
  bool recordFirst;  // the first comment is a valid record
  kelbrin::RecordSource expected;
};

// The page body: the comment header packet only. Its offsets in the file follow from n = 1.
Bytes SoundWithComments(bool recordFirst) {
  std::vector<std::string> comments;
  if (recordFirst) {
    const auto record = kelbrin::testing::RecordBytes(3, 2.0f, 100.0f, 1.0f, 0, 50.0f);
    comments.emplace_back(record.begin(), record.end());
  }
  comments.emplace_back("TITLE=wild sizes");
  kelbrin::testing::RawHeadOptions head;
  head.Body = kelbrin::testing::CommentPacket("vendor", comments);
  return kelbrin::testing::MakeRawHead(head);
}

std::size_t FieldOffset(SoundField field) {
  const std::size_t packet = kelbrin::kCommentSegmentTableOffset + 1;
  const std::size_t vendor = 6;
  switch (field) {
    case SoundField::VendorLength:
      return packet + 7;
    case SoundField::CommentCount:
      return packet + 11 + vendor;
    case SoundField::FirstCommentLength:
      return packet + 15 + vendor;
  }
  return 0;
}

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class SoundLengthFieldTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundLengthFieldTest, LoadRefusesOrWritesAFileThatReadsBack) {
  const SoundCase& c = GetParam();
  Bytes bytes = SoundWithComments(c.recordFirst);
  byte_utils::WriteU32LE(&bytes[FieldOffset(c.field)], c.value);
  ScratchFolder folder;
  folder.Put("s.ogg", bytes);

  const kelbrin::SoundLoadResult loaded = kelbrin::LoadSoundFile(folder.File("s.ogg"));
  EXPECT_EQ(loaded.Record, c.expected) << loaded.Report.has_value();
  // A refusal or an insertion is always explained in the status strip.
  if (c.expected != kelbrin::RecordSource::Found) {
    EXPECT_TRUE(loaded.Report.has_value());
  }
  EXPECT_EQ(loaded.File.CanWrite(), c.expected != kelbrin::RecordSource::None);
  if (!loaded.File.CanWrite()) return;

  // Whatever the load offers to write must come back as the same record.
  kelbrin::TSoundFile file = loaded.File;
  kelbrin::TSoundAttributes record = loaded.Attributes;
  record.MaxAIDist = 75.0f;
  ASSERT_TRUE(kelbrin::StampRecord(file, record));
  const kelbrin::SoundWriteResult written =
      kelbrin::WriteSoundData(file, folder.File("s.ogg"), false);
  ASSERT_TRUE(written.Written) << written.Error;
  const kelbrin::SoundLoadResult again = kelbrin::LoadSoundFile(folder.File("s.ogg"));
  EXPECT_EQ(again.Record, kelbrin::RecordSource::Found) << again.Report.has_value();
  EXPECT_EQ(kelbrin::AttributesToBytes(again.Attributes), kelbrin::AttributesToBytes(record));
  // The checksum as the reference Ogg library computes it for the written page.
  const Bytes onDisk = test_support::ReadBytes(folder.File("s.ogg"));
  const std::uint32_t stored = byte_utils::ReadU32LE(&onDisk[80]);
  EXPECT_EQ(kelbrin::testing::LibOggCommentPageChecksum(onDisk), stored);
  EXPECT_FALSE(again.CrcMismatch);
}

std::vector<SoundCase> SoundCases() {
  using kelbrin::RecordSource;
  std::vector<SoundCase> cases;
  for (std::uint32_t v : kWildSizes) {
    const bool positive = static_cast<std::int32_t>(v) > 0;
    // A vendor string longer than the packet: nothing after it can be located.
    cases.push_back(
        {"VendorLength_" + HexU32(v), SoundField::VendorLength, v, true, RecordSource::None});
    // A wild count before a valid record: the record itself is intact and found.
    cases.push_back({"CommentCountBeforeRecord_" + HexU32(v), SoundField::CommentCount, v, true,
                     positive ? RecordSource::Found : RecordSource::None});
    // A wild count without a record: the default goes in front, but the count cannot go
    // past 2^31 - 1.
    cases.push_back({"CommentCountWithoutRecord_" + HexU32(v), SoundField::CommentCount, v, false,
                     positive && v != 0x7FFFFFFFu ? RecordSource::Inserted : RecordSource::None});
    // A first comment of wild length is not a record: the default goes in front of it.
    cases.push_back({"FirstCommentLength_" + HexU32(v), SoundField::FirstCommentLength, v, true,
                     RecordSource::Inserted});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Fields, SoundLengthFieldTest, testing::ValuesIn(SoundCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
