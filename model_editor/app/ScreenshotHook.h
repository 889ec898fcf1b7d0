#pragma once
// For documentation pictures: with MODTOOLS_SCREENSHOT=<file.png> set, the window is grabbed
// to that file once shown and the program quits. MODTOOLS_SCREENSHOT_CLICK=<button name>
// clicks that button first (the dump's START, to picture a finished run);
// MODTOOLS_SCREENSHOT_KEY=<key> presses that key (F4, F6) and grabs the dialog or the model
// view it opened.
class QWidget;

void ArmScreenshotHook(QWidget& window);
