#pragma once
// Application-wide settings of Tavrin: its name and icon on the desktop, and the hint timings.
class QApplication;

void SetUpTavrinApplication(QApplication& app);
