#pragma once
// Every message Kelbrin's core gives: what a load found, why a write or an edit did not happen,
// what was written. Kelbrin speaks English only. The texts carry no presentation: the window
// adds its leading blanks (window_captions), kelbrin-cli prints them as they are.
#include <string>

#include "messages/message.h"

namespace kelbrin {

using messages::MessageForm;

// A load: why it stopped, or what the file needs (shown in the window's attribute strip).
inline const MessageForm kLargeFileReport = MessageForm::EnglishOnly("Large file, reading just headers.");
inline const MessageForm kNotOggReport = MessageForm::EnglishOnly("Not an Ogg file.");
inline const MessageForm kNotOggSoundReport = MessageForm::EnglishOnly("Not a valid Ogg sound file.");
inline const MessageForm kNoSegmentsReport =
    MessageForm::EnglishOnly("Not a valid Ogg sound file; no comment page segments.");
inline const MessageForm kPageCutReport =
    MessageForm::EnglishOnly("Not a valid Ogg sound file; the comment page is cut short.");
// {1}: the byte found, two hexadecimal digits.
inline const MessageForm kBadHeaderCharReport =
    MessageForm::EnglishOnly("Invalid Ogg Vorbis comment header char: 0x{1}");
inline const MessageForm kHeaderCutReport = MessageForm::EnglishOnly(
    "Not a valid Ogg Vorbis comment header; it is cut short or its lengths are out of range.");
inline const MessageForm kHeaderSpansPagesReport =
    MessageForm::EnglishOnly("Comment header continues on the next page; it cannot be edited.");
inline const MessageForm kNoRoomReport = MessageForm::EnglishOnly(
    "Comment page has no room for another segment; the comment block cannot be inserted.");
inline const MessageForm kBadCrcReport =
    MessageForm::EnglishOnly("File has a bad CRC checksum. Click Apply to fix.");
inline const MessageForm kInsertedReport =
    MessageForm::EnglishOnly("Comment block inserted.  Adjust values and click Apply to fix.");
// {1}: the size limit in bytes.
inline const MessageForm kLargeNoRecordReport = MessageForm::EnglishOnly(
    "File size > {1} bytes; not a GSC sound - it cannot be viewed/edited.");
inline const MessageForm kCannotScanReport = MessageForm::EnglishOnly("Could not scan file for reading.");
inline const MessageForm kCannotOpenReport = MessageForm::EnglishOnly("Could not open file for reading.");
// {1}: the file's name without its folder.
inline const MessageForm kReadProblemReport =
    MessageForm::EnglishOnly("A problem occurred opening or reading file {1}");
inline const MessageForm kBadCrcTooLargeReport = MessageForm::EnglishOnly(
    "File has a bad CRC checksum; a file this large cannot be fixed by Kelbrin.");
// {1}: the system's reason.
inline const MessageForm kNotWritableInPlaceReport = MessageForm::EnglishOnly(
    "File cannot be written in place ({1}). Hold Shift and click Apply to save a copy.");

// A load's outcome, {1}: bytes read.
inline const MessageForm kReadBytes = MessageForm::EnglishOnly("Read {1} bytes.");

// A write. {1}: the file as shown, {2}: the system's reason.
inline const MessageForm kWriteProblem =
    MessageForm::EnglishOnly("Problem creating/writing updated file {1}: {2}");
inline const MessageForm kWriteFolderProblem = MessageForm::EnglishOnly(
    "Problem creating/writing updated file {1}: its folder allows no new file, which a safe "
    "write needs ({2})");
inline const MessageForm kBackupProblem =
    MessageForm::EnglishOnly("Nothing written: cannot make backup {1}.bak: {2}");
// {1}: bytes written.
inline const MessageForm kWroteBytes = MessageForm::EnglishOnly("Wrote {1} bytes");
inline const MessageForm kNothingChanged = MessageForm::EnglishOnly("Nothing written -- nothing changed!");
inline const MessageForm kWouldBeWritten = MessageForm::EnglishOnly("would be written");
// {1}: the size limit in bytes.
inline const MessageForm kLargeNotEditable = MessageForm::EnglishOnly(
    "File size > {1} bytes; only its head is read, so it cannot be edited.");
// {1}: the system's reason.
inline const MessageForm kReadOnlyNotWritten =
    MessageForm::EnglishOnly("File is read-only ({1}); not written.");
inline const MessageForm kChangedSinceRead = MessageForm::EnglishOnly(
    "File changed by another program since it was read; not written.");
inline const MessageForm kGoneSinceRead = MessageForm::EnglishOnly(
    "File deleted or moved by another program since it was read; not written.");
inline const MessageForm kNotWrittenChanged =
    MessageForm::EnglishOnly("Nothing written: the file has changed since it was read.");
inline const MessageForm kChangedUnwritable = MessageForm::EnglishOnly(
    "Nothing written: the file as the other program left it is not one Kelbrin can write.");

// The values typed into the number boxes.
inline const MessageForm kFloatNotValid = MessageForm::EnglishOnly("Floating point value is not valid.");
inline const MessageForm kVolumeRange =
    MessageForm::EnglishOnly("Must be valid floating point value from 0.0 to 2.0");
// {1}: the bound ("0.0" or "minimum").
inline const MessageForm kAtLeast =
    MessageForm::EnglishOnly("Number value must be equal to or greater than {1}");

// The file name strip and the status bar when no file is selected.
inline const MessageForm kNoFileSelectedText = MessageForm::EnglishOnly("< No File Selected >");

// A message's text: Kelbrin's one language.
inline std::string TextOf(const messages::Message& message) {
  return messages::Render(message, messages::Language::kEnglish);
}
inline std::string TextOf(const messages::Messages& list) {
  return messages::Render(list, messages::Language::kEnglish, " ");
}

}  // namespace kelbrin
