#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kurvix {

// A PDF's creation date set to the time of `epoch` (seconds since 1970 in
// decimal, as SOURCE_DATE_EPOCH gives it), so that the same drawing makes the
// same bytes. The date is rewritten in place, in the same number of bytes, so
// the offsets of the file stay valid. The PDF as it was when `epoch` is empty
// or not such a number, or when the file holds no date of the expected form.
QByteArray WithSourceDate(QByteArray pdf, QByteArrayView epoch);

// The same with the value of SOURCE_DATE_EPOCH.
QByteArray WithSourceDate(QByteArray pdf);

} // namespace kurvix
