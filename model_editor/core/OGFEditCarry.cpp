#include "OGFEditCarry.h"

#include "LogMessage.h"
#include "OGFProperties.h"

namespace {

constexpr const char* kChildGoneMessage =
    "Элемент № %d, изменённый вами, больше не существует в файле (элементов теперь: %d).";

using StringOf = std::string (TOGFFile::*)() const;
using SetString = void (TOGFFile::*)(const std::string&);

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

// The tail of `current` with the property edits; false (log) when they cannot be made.
bool CarryPropertyEdits(const TOGFFile& read, const TOGFFile& edited, TData& tail) {
  if (read.Tail == edited.Tail) return true;
  ROgfProperties before;
  ROgfProperties after;
  // The edited tail was made from the read one by the setters, so both read.
  if (!ReadOgfProperties(read.Tail, before) || !ReadOgfProperties(edited.Tail, after)) {
    return false;
  }
  if (before.UserData != after.UserData && !SetOgfUserData(tail, after.UserData)) return false;
  if (before.MotionRefs != after.MotionRefs && !SetOgfMotionRefs(tail, after.MotionRefs)) {
    return false;
  }
  return before.LodReference == after.LodReference ||
         SetOgfLodReference(tail, after.LodReference);
}

}  // namespace

bool CarryModelEdits(const TOGFFile& read, const TOGFFile& edited, TOGFFile& current) {
  for (int i = 0; i < edited.ChildCount(); ++i) {
    if (ChildEdited(read, edited, i) && i >= current.ChildCount()) {
      AddLog(kChildGoneMessage, {i, current.ChildCount()});
      return false;
    }
  }
  TData tail = current.Tail;
  if (!CarryPropertyEdits(read, edited, tail)) return false;

  current.Tail = std::move(tail);
  for (const DescField& field : kDescFields) {
    const std::string value = (edited.*field.get)();
    if (value != (read.*field.get)()) (current.*field.set)(value);
  }
  for (int i = 0; i < edited.ChildCount(); ++i) {
    if (edited.GetTexture(i) != read.GetTexture(i)) current.SetTexture(i, edited.GetTexture(i));
    if (edited.GetShader(i) != read.GetShader(i)) current.SetShader(i, edited.GetShader(i));
  }
  return true;
}
