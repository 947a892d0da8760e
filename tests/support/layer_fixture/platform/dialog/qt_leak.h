// Qt outside platform/qt.
#pragma once
#include <QWidget>
