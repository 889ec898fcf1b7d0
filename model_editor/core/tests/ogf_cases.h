/*
 * Supplies the load cases for the model loader tests: files built with the ogf_testing builder,
 * each paired with the exact log the loader must give, which is empty when the file loads. The
 * message helpers build the loader's Russian texts from counts, positions and chunk names, so an
 * expected log can follow the file's layout. GoodCases varies a two-child model in ways that must
 * still load. BrokenCases breaks that same model at one point per case, and takes its expected
 * positions from LayoutOf of the good model, so the cases using those positions keep the good
 * model's bytes in front of the break. AllCases joins both lists, good cases first.
 */
#pragma once
// Good and broken model files with the exact log each must give when loaded.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "model_editor/testing/ogf_builder.h"

namespace ogf_cases {

using namespace ogf_testing;

// Short name so the message builders below read as one expression; it renders 64-bit values,
// including counts above INT32_MAX.
inline std::string N(long long v) { return std::to_string(v); }

// The short-read message: count bytes were wanted, only left remained, at absolute file offset
// position. For example, an empty file gives 8 wanted, 0 left, position 0, for the first chunk
// header.
inline std::string ReadMessage(long long count, long long left, long long position) {
  return "Ошибка чтения сегмента данных:\r\nПопытка прочитать " + N(count) +
         " байт из оставшихся " + N(left) + "!\r\nПозиция чтения " + N(position) + ".";
}

// The over-read message: reading ended count bytes past the declared end of a chunk, and position
// is where reading stopped.
inline std::string OverReadMessage(long long count, long long position) {
  return "Ошибка чтения сегмента данных:\r\nПрочитано на " + N(count) +
         " байт больше!\r\nПозиция чтения " + N(position) + ".";
}

// The message for a top-level chunk whose id is not the one the loader expects at that place;
// expected and got are chunk names from the id table, or the bare number for ids outside it.
inline std::string FileChunkMessage(const std::string& expected, const std::string& got,
                                    long long position) {
  return "Неверный тип сегмента данных в заголовке файла!\r\nОжидается - " + expected +
         ", прочитан - " + got + ".\r\nПозиция чтения " + N(position) + ".";
}

// The message for a child chunk whose id is not its index; the index appears twice because the
// expected number equals it.
inline std::string ChildNumberMessage(long long index, long long got, long long position) {
  return "Неверный номер сегмента данных элемента № " + N(index) + " !\r\nОжидается - " + N(index) +
         ", прочитан - " + N(got) + ".\r\nПозиция чтения " + N(position) + ".";
}

// The message for a wrong chunk id inside child index, such as a chunk other than the texture
// following the child's header.
inline std::string ChildChunkMessage(long long index, const std::string& expected,
                                     const std::string& got, long long position) {
  return "Неверный тип сегмента данных в заголовке элемента № " + N(index) + " !\r\nОжидается - " +
         expected + ", прочитан - " + got + ".\r\nПозиция чтения " + N(position) + ".";
}

// One file to load and the whole log it must give.
struct OgfCase {
  std::string name;
  Bytes bytes;
  std::string log;  // empty for a file that loads
};

// The default shape with a second child appended, so the builder's default child stays child 0.
// The second child gets its own names and opaque rest chunks 3 and 4.
inline ModelShape TwoChildren() {
  ModelShape m;
  // A source name holding 8-bit bytes, so loading must keep the bytes exactly.
  m.sourceFile = "\xD0\xE5\xE7\xE0\xEA\\body.object";  // raw 8-bit bytes stay as they are
  ChildShape second;
  second.texture = "wpn\\wpn_ak74";
  second.shader = "models\\weapons";
  second.rest = Concat({Chunk(3, Filled(24, 0x60)), Chunk(4, Filled(12, 0x70))});
  m.children.push_back(second);
  return m;
}

// The file header chunk as the builder writes it: id 1, 44 bytes of 0x01. Broken files built from
// it therefore keep the good model's offsets.
inline Bytes HeaderChunk() { return Chunk(1, Filled(44, 0x01)); }

// A child chunk with the usual 44-byte header, but its second chunk has id secondId instead of the
// texture id 2, with two short strings inside. Because the header chunk is the same length, the
// wrong id sits at the same offset as a real texture chunk.
inline Bytes TextureLess(int index, std::int32_t secondId) {
  Bytes tex;
  PutString(tex, "t");
  PutString(tex, "s");
  return Chunk(index, Concat({Chunk(1, Filled(44, 0x80)), Chunk(secondId, tex)}));
}

// A child chunk whose declared size is set by the test.
inline Bytes ChildWithSize(int index, const ChildShape& c, std::int32_t declared) {
  // The builder's chunk is 8 header bytes (id, size) and then the payload; only the payload is
  // kept and rewrapped with the chosen size.
  Bytes child = ChildChunk(index, c);
  Bytes payload(child.begin() + 8, child.end());
  return Chunk(index, payload, declared);
}

// Files that must load with an empty log, each differing from TwoChildren in one respect.
inline std::vector<OgfCase> GoodCases() {
  ModelShape noChildren;
  noChildren.children.clear();
  ModelShape extra = TwoChildren();
  extra.children[0].textureExtra = Filled(6, 0xA0);
  ModelShape noTail = TwoChildren();
  noTail.tail.clear();
  ModelShape blank;
  // Every description string empty, and the only child with empty names and no rest, so each
  // string is a lone zero.
  blank.sourceFile = blank.buildName = blank.createName = blank.modifName = "";
  blank.children[0].texture = blank.children[0].shader = "";
  blank.children[0].rest.clear();
  ModelShape oddTail = TwoChildren();
  oddTail.tail = {0x01, 0x02, 0x03};  // not a chunk: carried as it is
  // Ids outside the table, negative ones among them, after the texture chunk and in the tail.
  ModelShape unknownIds = TwoChildren();
  // Chunk ids 27 and -5 are outside the name table; the loader must carry them in the child's rest
  // without complaint.
  unknownIds.children[0].rest = Concat({Chunk(27, Filled(9, 0x10)), Chunk(-5, {})});
  unknownIds.tail = Concat({Chunk(0x7FFF0000, Filled(3, 0x20)), Chunk(13, Filled(4, 0x30))});
  // Known ids where the loader does not look for them: a second header and texture chunk in a
  // child, the vertices behind the indices, the file's own chunks again in the tail.
  ModelShape unexpectedOrder = TwoChildren();
  // These chunks reuse known ids, but they come after the texture chunk, where the loader treats
  // everything as opaque rest, so their order and contents do not matter.
  unexpectedOrder.children[1].rest =
      Concat({Chunk(4, Filled(8, 0x40)), Chunk(3, Filled(8, 0x41)), Chunk(2, {'x', 0, 'y', 0}),
              Chunk(1, Filled(44, 0x42))});
  // The tail repeats the children, description and header ids; it is kept as opaque bytes too.
  unexpectedOrder.tail = Concat({Chunk(9, {}), Chunk(18, Filled(5, 0x43)), Chunk(1, {})});
  return {
      {"Default", BuildModel(), ""},
      {"TwoChildren", BuildModel(TwoChildren()), ""},
      {"NoChildren", BuildModel(noChildren), ""},
      {"TextureExtra", BuildModel(extra), ""},
      {"UnknownChunkIds", BuildModel(unknownIds), ""},
      {"ChunksInUnexpectedOrder", BuildModel(unexpectedOrder), ""},
      {"NoTail", BuildModel(noTail), ""},
      {"EmptyStringsAndRest", BuildModel(blank), ""},
      {"TailNotAChunk", BuildModel(oddTail), ""},
  };
}

// Each entry breaks TwoChildren at one point. Its expected position is derived from the good
// model's layout, so a change to the builder shifts the expected logs with it.
inline std::vector<OgfCase> BrokenCases() {
  const ModelShape m = TwoChildren();
  const ModelLayout at = LayoutOf(m);
  const Bytes desc = Chunk(18, DescPayload(m));
  const Bytes children = ChildrenPayload(m);
  const Bytes child0 = ChildChunk(0, m.children[0]);
  const Bytes child1 = ChildChunk(1, m.children[1]);
  // Absolute offset just past child 0's two zero-ended strings: the texture chunk's offset, its
  // 8-byte header, then each name plus its zero.
  const long long texEnd0 = static_cast<long long>(at.textureAt[0]) + 8 +
                            m.children[0].texture.size() + 1 + m.children[0].shader.size() + 1;
  // Offset of child 0's payload, right after its 8-byte chunk header; declared child sizes count
  // from here.
  const long long childPayload0 = static_cast<long long>(at.childAt[0]) + 8;
  const long long fileSize = static_cast<long long>(BuildModel(m).size());
  const long long len0 = static_cast<long long>(child0.size());
  const long long len1 = static_cast<long long>(child1.size());
  // The texture chunk declares 2 bytes less than its strings take: the shader name's last
  // character and its zero lie in the child's next chunk.
  ChildShape shortTexture = m.children[0];
  // The strings take texture+1+shader+1 bytes; declaring 2 fewer leaves the shader's last
  // character and its zero outside the chunk.
  shortTexture.textureDeclaredSize = static_cast<std::int32_t>(
      shortTexture.texture.size() + 1 + shortTexture.shader.size() + 1 - 2);
  // Builds a file that differs from the good one only in the children chunk, so every offset
  // before it matches the layout.
  const auto withChildren = [&](const Bytes& childrenChunk) {
    return Concat({HeaderChunk(), desc, childrenChunk, m.tail});
  };
  // A header chunk with a chosen id, followed by a real description and children. The loader must
  // stop at offset 0 and name the id it found.
  const auto firstId = [&](std::int32_t id) {
    return Concat({Chunk(id, Filled(44, 1)), desc, Chunk(9, children)});
  };

  // In the ChildrenDeclaredShort case, the declared end falls 10 bytes into child 1. That child
  // still starts before the end, so it is read whole, and reading stops len1 - 10 bytes past the
  // end. A size of -1 puts the end one byte before the children's payload, so the over-read of 1
  // is reported before any child is read. INT32_MAX makes the loader keep reading children: with
  // no tail it runs out of bytes at tailAt, and with a tail it reads the tail's first chunk, id
  // 13, as child 2. For the child sizes, the header and texture are still read, and the over-read
  // is measured at texEnd0. With INT32_MIN the count exceeds any 32-bit value. With INT32_MAX the
  // rest read asks for every byte up to the declared end, while only fileSize - texEnd0 remain.
  return {
      {"Empty", {}, ReadMessage(8, 0, 0)},
      {"ShorterThanAHeader", Filled(5, 1), ReadMessage(8, 5, 0)},
      {"FirstChunkIsDesc", Concat({desc, Chunk(9, children)}),
       FileChunkMessage("OGF_HEADER", "OGF_S_DESC", 0)},
      {"FirstChunkNull", firstId(0), FileChunkMessage("OGF_HEADER", "OGF_NULL", 0)},
      {"FirstChunkLastInTable", firstId(26),
       FileChunkMessage("OGF_HEADER", "OGF_COLLISION_INDICES", 0)},
      {"FirstChunkPastTable", firstId(27), FileChunkMessage("OGF_HEADER", "27", 0)},
      {"FirstChunkNegative", firstId(-1), FileChunkMessage("OGF_HEADER", "-1", 0)},
      {"FirstChunkLargeId", firstId(INT32_MAX), FileChunkMessage("OGF_HEADER", "2147483647", 0)},
      {"HeaderPayloadCut", Chunk(1, Filled(10, 1)), ReadMessage(44, 10, 8)},
      {"DescMissing", Concat({HeaderChunk(), Chunk(9, children)}),
       FileChunkMessage("OGF_S_DESC", "OGF_CHILDREN", 52)},
      {"DescCut", Concat({HeaderChunk(), Chunk(18, {'a', 'b', 'c', 0})}), ReadMessage(4, 0, 64)},
      {"ChildrenMissing", Concat({HeaderChunk(), desc, m.tail}),
       FileChunkMessage("OGF_CHILDREN", "OGF_S_BONE_NAMES", static_cast<long long>(at.childrenAt))},
      {"EndsAfterDesc", Concat({HeaderChunk(), desc}),
       ReadMessage(8, 0, static_cast<long long>(at.childrenAt))},
      {"ChildNumbersSkipOne",
       withChildren(Chunk(9, Concat({child0, ChildChunk(2, m.children[1])}))),
       ChildNumberMessage(1, 2, static_cast<long long>(at.childAt[1]))},
      {"FirstChildNumberedOne", withChildren(Chunk(9, ChildChunk(1, m.children[0]))),
       ChildNumberMessage(0, 1, static_cast<long long>(at.childAt[0]))},
      {"ChildSecondChunkIsVertices", withChildren(Chunk(9, TextureLess(0, 3))),
       ChildChunkMessage(0, "OGF_TEXTURE", "OGF_VERTICES",
                         static_cast<long long>(at.textureAt[0]))},
      {"ChildFirstChunkIsTexture",
       withChildren(Chunk(9, Concat({child0, Chunk(1, Chunk(2, {'t', 0, 's', 0}))}))),
       ChildChunkMessage(1, "OGF_HEADER", "OGF_TEXTURE",
                         static_cast<long long>(at.childAt[1]) + 8)},
      {"ChildSecondChunkOutsideTable", withChildren(Chunk(9, TextureLess(0, 40))),
       ChildChunkMessage(0, "OGF_TEXTURE", "40", static_cast<long long>(at.textureAt[0]))},
      {"ChildHeaderCut", Concat({HeaderChunk(), desc, Chunk(9, Chunk(0, Chunk(1, Filled(20, 1))))}),
       ReadMessage(44, 20, static_cast<long long>(at.childrenAt) + 24)},
      {"ChildrenDeclaredShort",
       withChildren(Chunk(9, children, static_cast<std::int32_t>(len0 + 10))),
       OverReadMessage(len1 - 10, static_cast<long long>(at.childAt[1]) + len1)},
      {"ChildrenNegativeSize", withChildren(Chunk(9, children, -1)),
       OverReadMessage(1, static_cast<long long>(at.childrenAt) + 8)},
      {"ChildrenHugeSizeNoTail", Concat({HeaderChunk(), desc, Chunk(9, children, INT32_MAX)}),
       ReadMessage(8, 0, static_cast<long long>(at.tailAt))},
      {"ChildrenHugeSizeThenTail", withChildren(Chunk(9, children, INT32_MAX)),
       ChildNumberMessage(2, 13, static_cast<long long>(at.tailAt))},
      {"ChildNegativeSize",
       withChildren(Chunk(9, Concat({ChildWithSize(0, m.children[0], -1), child1}))),
       OverReadMessage(texEnd0 - (childPayload0 - 1), texEnd0)},
      {"ChildShorterThanItsTexture",
       withChildren(Chunk(9, Concat({ChildWithSize(0, m.children[0], 52 + 8 + 3), child1}))),
       OverReadMessage(texEnd0 - (childPayload0 + 63), texEnd0)},
      {"ChildMostNegativeSize",
       withChildren(Chunk(9, Concat({ChildWithSize(0, m.children[0], INT32_MIN), child1}))),
       OverReadMessage(texEnd0 - childPayload0 + 2147483648LL, texEnd0)},
      {"TextureStringsPastTheirChunk",
       withChildren(Chunk(9, Concat({ChildChunk(0, shortTexture), child1}))),
       OverReadMessage(2, texEnd0)},
      {"ChildHugeSize",
       withChildren(Chunk(9, Concat({ChildWithSize(0, m.children[0], INT32_MAX), child1}))),
       ReadMessage(childPayload0 + INT32_MAX - texEnd0, fileSize - texEnd0, texEnd0)},
  };
}

// Good cases come first, then the broken ones, moved out of their temporary list.
inline std::vector<OgfCase> AllCases() {
  std::vector<OgfCase> all = GoodCases();
  for (auto& c : BrokenCases()) all.push_back(std::move(c));
  return all;
}

}  // namespace ogf_cases
