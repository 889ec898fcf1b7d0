/*
 * Turns the core's messages into window texts by adding a single blank before or after the text
 * TextOf gives, chosen by the form the message was built from.
 */
#include "window_captions.h"

#include "sound_messages.h"

namespace {

bool StandsAfterABlank(const messages::Message& report) {
  // A report built from any of these five forms gets the leading blank.
  for (const messages::MessageForm* form :
       {&kelbrin::kBadHeaderCharReport, &kelbrin::kLargeNoRecordReport, &kelbrin::kWriteProblem,
        &kelbrin::kWriteFolderProblem, &kelbrin::kBackupProblem}) {
    if (report.Is(*form)) return true;
  }
  return false;
}

}  // namespace

std::string StripCaption(const std::optional<messages::Message>& report) {
  if (!report) return {};
  return (StandsAfterABlank(*report) ? " " : "") + kelbrin::TextOf(*report);
}

std::string StatusCaption(const std::optional<messages::Message>& status) {
  if (!status) return {};
  return " " + kelbrin::TextOf(*status) + (status->Is(kelbrin::kReadBytes) ? " " : "");
}

std::string BoxText(const messages::Message& message) { return " " + kelbrin::TextOf(message); }
