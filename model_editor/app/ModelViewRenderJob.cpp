/*
 * Runs one drawing thread per job. Request stores the newest frame under the mutex and wakes the
 * thread. The thread takes that frame, loads the textures it names, renders it and posts the image
 * back through a queued call that emits rendered. The destructor sets stopping_ and joins, so a
 * frame still pending is dropped.
 */
#include "ModelViewRenderJob.h"

#include <vector>

#include "model_editor/view/ModelRenderer.h"

namespace tavrin {
namespace {

QImage ToQImage(const RgbaImage& image) {
  QImage out(image.width, image.height, QImage::Format_RGBA8888);
  // Rows are copied one at a time into scanLine, assuming that pixels holds width*4 bytes per row
  // with nothing between rows.
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes,
                out.scanLine(y));
  return out;
}

}  // namespace

ModelViewRenderJob::ModelViewRenderJob(QObject* parent)
    : QObject(parent), thread_([this] { Run(); }) {}

ModelViewRenderJob::~ModelViewRenderJob() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ModelViewRenderJob::Request(ModelViewFrame frame) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(frame);
  }
  wake_.notify_one();
}

void ModelViewRenderJob::Run() {
  for (;;) {
    ModelViewFrame frame;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
      if (stopping_) return;
      frame = std::move(*pending_);
      pending_.reset();
    }
    // The texture cache belongs to one pair of folders; changing either folder empties it, so no
    // texture from the old folders is reused.
    if (frame.folders.mod != texturesFrom_.mod || frame.folders.base != texturesFrom_.base) {
      textures_ = TextureSet{};
      texturesFrom_ = frame.folders;
    }
    const ModelScene empty;
    const ModelScene& scene = frame.scene ? *frame.scene : empty;
    std::vector<std::string> names;
    for (const SceneMesh& mesh : scene.meshes) {
      // Hidden children need no textures, and a typed name replaces the mesh's own.
      if (frame.options.hiddenChildren.count(mesh.childIndex)) continue;
      const auto typed = frame.options.textureOverrides.find(mesh.childIndex);
      names.push_back(typed == frame.options.textureOverrides.end() ? mesh.texture : typed->second);
    }
    const messages::Messages missing = LoadTextures(names, frame.folders, textures_);
    const QImage image = ToQImage(
        RenderModel(scene, textures_, frame.camera, frame.options, frame.width, frame.height));
    const QString missingText = QString::fromStdString(
        messages::Render(missing, messages::Language::kRussian, "; "));
    const quint64 serial = frame.serial;
    // The queued call runs on the object's own thread, so rendered is emitted there and not on the
    // drawing thread; serial lets the receiver tell which request this frame answers.
    QMetaObject::invokeMethod(
        this, [this, image, missingText, serial] { emit rendered(image, missingText, serial); },
        Qt::QueuedConnection);
  }
}

}  // namespace tavrin
