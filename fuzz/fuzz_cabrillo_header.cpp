// The Cabrillo header read from an existing file: any bytes read as a log file give a header,
// and a header read back from the file written with it stays the same.

#include "FuzzSupport.h"
#include "core/LogTextFile.h"
#include "core/QSORecord.h"
#include "export/CabrilloExport.h"
#include "export/CabrilloHeader.h"

using fuzzing::check;

namespace {

QStringList fieldsOf(const CabrilloHeader& h) {
    return QStringList{h.Contest,
                       h.Callsign,
                       h.CategoryOperator,
                       h.CategoryTransmitter,
                       h.CategoryAssisted,
                       h.CategoryBand,
                       h.CategoryPower,
                       h.CategoryMode,
                       h.CategoryStation,
                       h.Club,
                       h.Name} +
           h.Address;
}

// A list with one QSO, so that the writer writes the header.
const QSOList& oneQSO() {
    static const QSOList list = [] {
        QSOList l;
        QSORecord qso;
        qso.Call = QStringLiteral("DL1ABC");
        qso.Band = QStringLiteral("20M");
        qso.Mode = QStringLiteral("CW");
        qso.Frequency = QStringLiteral("14.025");
        l.add(qso);
        return l;
    }();
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const logtext::Document file = logtext::decode(fuzzing::bytesOf(data, size));
    CabrilloHeader header;
    loadCabrilloFileHeader(file.lines, header);

    CabrilloHeader again;
    loadCabrilloFileHeader(cabrilloLines(oneQSO(), header), again);
    check(fieldsOf(again) == fieldsOf(header), "a header does not survive its own file",
          fieldsOf(header).join(u'|') + QStringLiteral("\n") + fieldsOf(again).join(u'|'));
    return 0;
}
