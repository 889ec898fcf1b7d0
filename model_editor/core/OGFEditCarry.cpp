/*
 * Replays onto a freshly read model each difference between the model as first read and as edited.
 * Every value is compared between read and edited, and only those that differ are written into
 * current, so values the user left alone keep current's own. Property edits go through parsing
 * both tails. Every refusal happens before current is touched.
 */
#include "OGFEditCarry.h"

#include "ModelMessages.h"
#include "OGFProperties.h"

namespace {

using StringOf = std::string (TOGFFile::*)() const;
using SetString = void (TOGFFile::*)(const std::string&);

// The getter and setter of one description string, so the four strings are carried by one loop.
struct DescField {
  StringOf get;
  SetString set;
};

constexpr DescField kDescFields[] = {
    {&TOGFFile::GetSourceFile, &TOGFFile::SetSourceFile},
    {&TOGFFile::GetBuildName, &TOGFFile::SetBuildName},
    {&TOGFFile::GetCreateName, &TOGFFile::SetCreateName},
    {&TOGFFile::GetModifName, &TOGFFile::SetModifName},
};

bool ChildEdited(const TOGFFile& read, const TOGFFile& edited, int index) {
  return read.GetTexture(index) != edited.GetTexture(index) ||
         read.GetShader(index) != edited.GetShader(index);
}

// The tail of `current` with the property edits; refused when they cannot be made.
tavrin::Result CarryPropertyEdits(const TOGFFile& read, const TOGFFile& edited, TData& tail) {
  // Equal tails mean no property was edited, so neither tail is parsed and current's tail is kept
  // as it is.
  if (read.Tail == edited.Tail) return {};
  ROgfProperties before;
  ROgfProperties after;
  // The edited tail was made from the read one by the setters, so both read.
  if (tavrin::Result readBefore = ReadOgfProperties(read.Tail, before); !readBefore) {
    return readBefore;
  }
  if (tavrin::Result readAfter = ReadOgfProperties(edited.Tail, after); !readAfter) {
    return readAfter;
  }
  // Each property is set only when the user changed it, so a property changed only by the other
  // program keeps that program's value.
  if (before.UserData != after.UserData) {
    if (tavrin::Result set = SetOgfUserData(tail, after.UserData); !set) return set;
  }
  if (before.MotionRefs != after.MotionRefs) {
    if (tavrin::Result set = SetOgfMotionRefs(tail, after.MotionRefs); !set) return set;
  }
  if (before.LodReference != after.LodReference)
    return SetOgfLodReference(tail, after.LodReference);
  return {};
}

}  // namespace

tavrin::Result CarryModelEdits(const TOGFFile& read, const TOGFFile& edited, TOGFFile& current) {
  for (int i = 0; i < edited.ChildCount(); ++i) {
    // This is checked before anything is changed. For example, an edited child 3 when current has
    // 3 children is refused with 3 and 3.
    if (ChildEdited(read, edited, i) && i >= current.ChildCount()) {
      return messages::Message(tavrin::kEditedChildGone, i, current.ChildCount());
    }
  }
  // The edits go onto a copy, which replaces current's tail only when every set has succeeded.
  TData tail = current.Tail;
  if (tavrin::Result carried = CarryPropertyEdits(read, edited, tail); !carried) return carried;

  current.Tail = std::move(tail);
  // Nothing below can fail, so current is changed only once every refusal has been ruled out.
  for (const DescField& field : kDescFields) {
    const std::string value = (edited.*field.get)();
    if (value != (read.*field.get)()) (current.*field.set)(value);
  }
  for (int i = 0; i < edited.ChildCount(); ++i) {
    if (edited.GetTexture(i) != read.GetTexture(i)) current.SetTexture(i, edited.GetTexture(i));
    if (edited.GetShader(i) != read.GetShader(i)) current.SetShader(i, edited.GetShader(i));
  }
  return {};
}
