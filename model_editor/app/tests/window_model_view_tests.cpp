// "Вид модели" (F6): opened in edit mode only, drawing the open model as the renderer draws it,
// its keys, and the main window's typed names shown before they are saved.
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "ModelViewWindow.h"
#include "RawTextEdit.h"
#include "model_editor/testing/dds_builder.h"
#include "model_editor/testing/ogf_geometry_builder.h"
#include "model_editor/core/ModelSceneReader.h"
#include "model_editor/view/ModelRenderer.h"
#include "window_test_support.h"

namespace {

namespace ids = ogf_testing::geometry_ids;

// Waits for the frame of the view's present state; drawing runs on a thread of its own.
bool WaitForFrame(tavrin::ModelViewWindow* view) {
  // When the view is not drawing, its frame already matches its present state and no frameShown
  // would come, so there is nothing to wait for.
  if (!view->Drawing()) return true;
  QSignalSpy shown(view, &tavrin::ModelViewWindow::frameShown);
  // QSignalSpy::wait gives false if frameShown does not arrive within 60000 ms, which the callers'
  // QVERIFY turns into a failure.
  return shown.wait(60000);
}

// What the renderer makes of the view's scene and state, read afresh: the window must show
// exactly this.
QImage Expected(const tavrin::ModelViewWindow& view) {
  // The textures are loaded afresh from the scene's names and the view's folders rather than taken
  // from the view, so the window is checked against a render of its own.
  const tavrin::SceneTextures textures = tavrin::LoadSceneTextures(view.Scene(), view.Folders());
  tavrin::TextureSet set = textures.textures;
  std::vector<std::string> typed;
  // The typed names are loaded into the same set as the scene's textures, and LoadTextures' result
  // is dropped: the set is rendered with whatever it holds.
  for (const auto& [child, name] : view.Options().textureOverrides) typed.push_back(name);
  (void)tavrin::LoadTextures(typed, view.Folders(), set);
  const tavrin::RgbaImage image = tavrin::RenderModel(
      view.Scene(), set, view.Camera(), view.Options(), view.Frame().width(), view.Frame().height());
  QImage out(image.width, image.height, QImage::Format_RGBA8888);
  // Each row is width*4 bytes of RGBA; for a 640-wide image, row 2 starts at byte 2*640*4 = 5120
  // of pixels and is copied to scanLine(2).
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4,
                image.width * 4, out.scanLine(y));
  return out;
}

}  // namespace

class WindowModelViewTest : public QObject {
  Q_OBJECT

 private:
  // Holds the GameData tree for every test; QTemporaryDir removes it when the test object goes.
  QTemporaryDir dir_;
  QString model_;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // A model in a game's folders: two children, the first one's texture present.
    ogf_testing::MeshVisualShape box;
    // Its texture is written at box.dds, while act\leaf has no file, so exactly one texture is
    // missing until a name or folder changes.
    box.texture = "act\\box";
    ogf_testing::CubeGeometry(1, box.vertices, box.indices);
    ogf_testing::MeshVisualShape leaf = ogf_testing::QuadMesh(ids::kNormal, ids::kFvfPositionNormalTex1,
                                                              "act\\leaf");
    // In front of the box as the view first faces it, so that its texture shows.
    leaf.vertices = ogf_testing::QuadVertices(0.8f, -1.6f);
    model_ = WriteBytes(dir_.filePath("GameData/Meshes/test/model.ogf"),
                        ogf_testing::GeometryModel(ids::kHierarchy, {ogf_testing::MeshVisual(box),
                                                                     ogf_testing::MeshVisual(leaf)}));
    // A 1x1 uncompressed texture of the single pixel given.
    WriteBytes(dir_.filePath("GameData/textures/act/box.dds"),
               ogf_testing::DdsUncompressed(1, 1, {200, 40, 40, 255}));
  }

  void f6OpensTheViewInEditModeOnly() {
    // No model is given, so the window is not in edit mode and F6 must leave it without a view.
    WindowUnderTest help;
    QTest::keyClick(help.form.get(), Qt::Key_F6);
    QCOMPARE(help->ModelView(), nullptr);

    WindowUnderTest edit({model_});
    QCOMPARE(edit->Mode(), int(TForm1::kEditMode));
    QTest::keyClick(edit.form.get(), Qt::Key_F6);
    tavrin::ModelViewWindow* view = edit->ModelView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->windowTitle(), QStringLiteral("Вид модели"));
    QVERIFY(WaitForFrame(view));
    QCOMPARE(view->Scene().meshes.size(), std::size_t{2});
    // The mods' textures folder is found from the model's place: GameData/Meshes/test/model.ogf
    // leads to GameData/textures/.
    QCOMPARE(view->ModTexturesEdit()->text(), Native(dir_.filePath("GameData/textures/")));
    // Only act\leaf has no file, so it is the one the status names.
    QCOMPARE(view->StatusText(), QStringLiteral("Нет текстуры act\\leaf"));
    QCOMPARE(view->Frame(), Expected(*view));
    // There is one box per child of the model.
    QCOMPARE(int(view->ChildBoxes().size()), 2);
    // Leaving edit mode for the dump closes the view: there is no model to show.
    edit.prompts.folderAnswers = {dir_.filePath("GameData/Meshes")};
    QTest::keyClick(edit.form.get(), Qt::Key_F8);
    QCOMPARE(edit->Mode(), int(TForm1::kDumpMode));
    // QTRY_COMPARE polls, because the view may close only after the key event has returned.
    QTRY_COMPARE(edit->ModelView(), nullptr);
  }

  // Each row starts from a default ViewCamera. Left takes 15 degrees off yaw and Right twice adds
  // 30. Plus multiplies zoom by 1.25 and Minus by 0.8. Ten Downs are expected to stop at -89
  // degrees of pitch.
  void keysTurnZoomFrameAndToggle_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<float>("yaw");
    QTest::addColumn<float>("pitch");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<bool>("wireframe");
    QTest::addColumn<bool>("secondShown");
    const tavrin::ViewCamera home;
    QTest::newRow("Left") << QList<int>{Qt::Key_Left} << home.yawDegrees - 15 << home.pitchDegrees << 1.0f << false << true;
    QTest::newRow("Right twice") << QList<int>{Qt::Key_Right, Qt::Key_Right} << home.yawDegrees + 30 << home.pitchDegrees << 1.0f << false << true;
    QTest::newRow("Up") << QList<int>{Qt::Key_Up} << home.yawDegrees << home.pitchDegrees + 15 << 1.0f << false << true;
    QTest::newRow("Down to the limit") << QList<int>(10, Qt::Key_Down) << home.yawDegrees << -89.0f << 1.0f << false << true;
    QTest::newRow("Plus") << QList<int>{Qt::Key_Plus} << home.yawDegrees << home.pitchDegrees << 1.25f << false << true;
    QTest::newRow("Minus") << QList<int>{Qt::Key_Minus} << home.yawDegrees << home.pitchDegrees << 0.8f << false << true;
    QTest::newRow("Home frames the whole model again")
        << QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Plus, Qt::Key_Home} << home.yawDegrees << home.pitchDegrees << 1.0f << false << true;
    QTest::newRow("W") << QList<int>{Qt::Key_W} << home.yawDegrees << home.pitchDegrees << 1.0f << true << true;
    QTest::newRow("W twice") << QList<int>{Qt::Key_W, Qt::Key_W} << home.yawDegrees << home.pitchDegrees << 1.0f << false << true;
    // Key 1 toggles child index 1, the second one. The model has only two children, so 9 changes
    // nothing.
    QTest::newRow("1 hides dds[1]") << QList<int>{Qt::Key_1} << home.yawDegrees << home.pitchDegrees << 1.0f << false << false;
    QTest::newRow("1 twice shows it") << QList<int>{Qt::Key_1, Qt::Key_1} << home.yawDegrees << home.pitchDegrees << 1.0f << false << true;
    QTest::newRow("9: no such child") << QList<int>{Qt::Key_9} << home.yawDegrees << home.pitchDegrees << 1.0f << false << true;
  }

  void keysTurnZoomFrameAndToggle() {
    QFETCH(QList<int>, keys);
    QFETCH(float, yaw);
    QFETCH(float, pitch);
    QFETCH(float, zoom);
    QFETCH(bool, wireframe);
    QFETCH(bool, secondShown);
    WindowUnderTest window({model_});
    QTest::keyClick(window.form.get(), Qt::Key_F6);
    tavrin::ModelViewWindow* view = window->ModelView();
    QVERIFY(view != nullptr);
    // Keys are sent to the canvas found by its object name, where the view takes them.
    auto* canvas = view->findChild<QWidget*>(QStringLiteral("ModelViewCanvas"));
    QVERIFY(canvas != nullptr);
    for (const int key : keys) QTest::keyClick(canvas, static_cast<Qt::Key>(key));
    QCOMPARE(view->Camera().yawDegrees, yaw);
    QCOMPARE(view->Camera().pitchDegrees, pitch);
    // Zoom is compared within 1e-6 because 1.25 and 0.8 are not both exact in float.
    QVERIFY(qAbs(view->Camera().zoom - zoom) < 1e-6f);
    QCOMPARE(view->Options().wireframe, wireframe);
    QCOMPARE(view->WireframeBox()->isChecked(), wireframe);
    // The second child counts as shown exactly when index 1 is not in hiddenChildren.
    QCOMPARE(view->Options().hiddenChildren.count(1) == 0, secondShown);
    QCOMPARE(view->ChildBoxes()[1]->isChecked(), secondShown);
    // The keys start a new drawing, so the test waits for its frame before comparing it.
    QVERIFY(WaitForFrame(view));
    QCOMPARE(view->Frame(), Expected(*view));
  }

  void typedNamesShowBeforeTheyAreSaved() {
    WindowUnderTest window({model_});
    QTest::keyClick(window.form.get(), Qt::Key_F6);
    tavrin::ModelViewWindow* view = window->ModelView();
    QVERIFY(WaitForFrame(view));
    const QImage before = view->Frame();
    // Row 1 of the main window is the second child's, the one whose texture is act\leaf.
    RawTextEdit* texture = window->TextureRows()[1].TextureEdit;
    // Selecting everything first makes the typed text replace act\leaf instead of adding to it.
    texture->selectAll();
    QTest::keyClicks(texture, QStringLiteral("act\\box"));
    // The override is taken on each key, keyed by the child's index, with no save needed.
    QCOMPARE(view->Options().textureOverrides.at(1), std::string("act\\box"));
    QVERIFY(WaitForFrame(view));
    QCOMPARE(view->StatusText(), QStringLiteral("Все текстуры найдены"));
    // The leaf is now drawn with box.dds, so the frame must differ from the earlier one.
    QVERIFY(view->Frame() != before);
    QCOMPARE(view->Frame(), Expected(*view));
    QVERIFY(view->ChildBoxes()[1]->text().contains(QStringLiteral("act\\box")));
    // A shader typed the same way: the alpha-tested one is handed on as typed.
    RawTextEdit* shader = window->TextureRows()[1].ShaderEdit;
    shader->selectAll();
    QTest::keyClicks(shader, QStringLiteral("models\\model_aref"));
    QCOMPARE(view->Options().shaderOverrides.at(1), std::string("models\\model_aref"));
    // Nothing was written: the file keeps the name it had.
    QVERIFY(WaitForFrame(view));
    // Reading the file again from disk shows that the overrides live only in the view.
    QCOMPARE(tavrin::ReadModelSceneFile(qt_support::PathFromQString(model_)).scene.meshes[1].texture,
             std::string("act\\leaf"));
  }

  void aTypedTexturesFolderIsLookedIn() {
    WindowUnderTest window({model_});
    QTest::keyClick(window.form.get(), Qt::Key_F6);
    tavrin::ModelViewWindow* view = window->ModelView();
    QVERIFY(WaitForFrame(view));
    const QString other = dir_.filePath("other textures");
    // This folder lies outside GameData, so act\leaf is found only once the typed folder is looked
    // in.
    WriteBytes(other + "/act/leaf.dds", ogf_testing::DdsUncompressed(1, 1, {10, 200, 10, 255}));
    view->GameTexturesEdit()->setText(Native(other));
    // setText does not emit editingFinished, so the signal is sent by hand, as when the user
    // leaves the field.
    emit view->GameTexturesEdit()->editingFinished();
    QVERIFY(WaitForFrame(view));
    QCOMPARE(view->StatusText(), QStringLiteral("Все текстуры найдены"));
    QCOMPARE(view->Frame(), Expected(*view));
  }
};

QTEST_MAIN(WindowModelViewTest)
#include "window_model_view_tests.moc"
