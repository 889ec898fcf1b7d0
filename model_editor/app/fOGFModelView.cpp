// F6: the model view beside the editor, fed with the names typed in the fields.
#include <map>

#include "ModelViewWindow.h"
#include "RawTextEdit.h"
#include "fOGF.h"

tavrin::ModelViewWindow* TForm1::ModelView() const { return modelView_; }

void TForm1::ShowModelView() {
  if (mode_ != kEditMode || !Loaded_) return;
  if (!modelView_) modelView_ = new tavrin::ModelViewWindow(this);
  modelView_->OpenModel(filePath_);
  SendTypedNames();
  modelView_->show();
  modelView_->raise();
  modelView_->activateWindow();
}

void TForm1::SendTypedNames() {
  if (!modelView_) return;
  std::map<std::size_t, std::string> textures, shaders;
  // A field holding a character the code page lacks names nothing yet; the stored name stays.
  for (std::size_t i = 0; i < TextureRows_.size(); ++i) {
    const Cp1251Encoding texture = TextureRows_[i].TextureEdit->rawText();
    if (texture.Complete()) textures[i] = texture.bytes;
    const Cp1251Encoding shader = TextureRows_[i].ShaderEdit->rawText();
    if (shader.Complete()) shaders[i] = shader.bytes;
  }
  modelView_->SetTypedNames(std::move(textures), std::move(shaders));
}
