#include "sound_controller.h"

namespace kelbrin {

bool IsReselectableName(const std::string&) { return false; }

SoundController::SoundController(SoundPrompts& prompts, NumberFormat format)
    : prompts_(prompts), format_(std::move(format)) {}

std::optional<AttrField> SoundController::TakeFocusRequest() {
  auto focus = view_.FocusRequest;
  view_.FocusRequest.reset();
  return focus;
}

QueryResult SoundController::lstFilesClick(const std::string&, const WriteContext&) { return {}; }
void SoundController::ClearFileDisplay() {}
void SoundController::DataChanged(AttrField, const std::string&) {}
void SoundController::DataChangedGameType(int) {}
AfterWrite SoundController::btnApplyClick(const WriteContext&) { return AfterWrite::Nothing; }
QueryResult SoundController::QuerySaveChanges(const WriteContext&) { return {}; }
void SoundController::btnCopyClick() {}
void SoundController::btnPasteClick() {}
void SoundController::btnRevertClick() {}

}  // namespace kelbrin
