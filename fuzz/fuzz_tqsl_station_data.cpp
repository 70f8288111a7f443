// TQSL's station data file as the LoTW upload reads it: any bytes give a list of locations
// (empty when the XML is broken), each a call and a name.

#include "FuzzSupport.h"
#include "services/TQSLInterface.h"

#include <QBuffer>

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    QByteArray bytes = fuzzing::bytesOf(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    for (const QString& location : stationLocationsIn(buffer)) {
        const qsizetype equals = location.indexOf(u'=');
        check(equals > 0 && equals < location.size() - 1, "a location without call or name",
              location);
    }
    return 0;
}
