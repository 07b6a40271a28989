// Headers nearly every file of the Qt libraries and their tests includes, compiled once per
// target (cmake/precompiled_headers.cmake). Nothing may rely on this: every file still
// includes what it uses.
#pragma once

#include <QByteArray>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
