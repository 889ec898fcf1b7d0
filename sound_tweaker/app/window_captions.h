#pragma once
// How the core's messages read in the window: the strip, the status bar and the message box
// keep the texts Kelbrin has always shown, leading blanks included.
#include <optional>
#include <string>

#include "messages/message.h"

// The attribute strip: the load's reports stand as they are, except a few that Kelbrin has
// always shown after a blank (a header byte, a large file without a record, a failed write).
std::string StripCaption(const std::optional<messages::Message>& report);

// The status bar: every message after a blank ("Read N bytes." with one after it too); nothing
// when there is no message.
std::string StatusCaption(const std::optional<messages::Message>& status);

// A message box's text: after a blank, as the status bar shows it.
std::string BoxText(const messages::Message& message);

// The save question, asked before leaving a changed file.
inline constexpr const char* kSaveQuestion = "Save changes first?";
inline constexpr const char* kSaveQuestionCaption = "The data has changed";
