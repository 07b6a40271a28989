/*
 * Reads the current local date and time from Qt and copies its fields, from year to second, into a
 * LocalDateTime.
 */
#include "platform/system_local_time.h"

#include <QDateTime>

namespace blinkora {

LocalDateTime SystemLocalTime::now() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

}  // namespace blinkora
