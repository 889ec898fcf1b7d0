#pragma once
// Application-wide settings of Tavrin: its title and the hint timings.
class QApplication;

void SetUpTavrinApplication(QApplication& app);
