// F4: the model's properties (user data, motion references, LOD reference, bones) in a
// dialog. OK puts the edits into the model in memory; F5 saves them with the rest.
#include <QPointer>

#include "PropertiesDialog.h"
#include "WindowMessages.h"
#include "fOGF.h"
#include "model_editor/core/OGFProperties.h"

TPropertiesDialog* TForm1::PropertiesDialog() const { return propertiesDialog_.data(); }

void TForm1::EditModelProperties() {
  if (mode_ != kEditMode || !Loaded_ || propertiesDialog_ != nullptr) return;
  ROgfProperties properties;
  if (const tavrin::Result read = ReadOgfProperties(Model_->Tail, properties); !read) {
    ShowStatus(false, messages::Message(tavrin::kStatusReadFailed, ShownPath(),
                                        tavrin::WindowLines(read.problems)));
    return;
  }
  auto* dialog = new TPropertiesDialog(properties, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  propertiesDialog_ = dialog;
  // The model the dialog was opened for: a model loaded meanwhile is not given its values.
  const TOGFFile* shown = Model_.get();
  connect(dialog, &QDialog::accepted, this, [this, dialog, shown] {
    if (Model_.get() != shown || !Loaded_) return;
    TData tail = Model_->Tail;
    tavrin::Result set = SetOgfUserData(tail, dialog->UserData());
    if (set) set = SetOgfMotionRefs(tail, dialog->MotionRefs());
    if (set) set = SetOgfLodReference(tail, dialog->LodReference());
    if (set) {
      Model_->Tail = std::move(tail);
    } else {
      ShowStatus(false, messages::Message(tavrin::kStatusWriteFailed, ShownPath(),
                                          tavrin::WindowLines(set.problems)));
    }
  });
  dialog->open();
}
