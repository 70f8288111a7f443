#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/<target>/seed-*, from the sample logs,
the log-file fixtures of the tests and a few hand-written files. Inputs not named seed-* (the
regressions of fixed faults) are left alone. Run it again when the samples change."""

import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent
root = here.parent
samples = sorted((root / "data").glob("*.txt"))
logtext = sorted((root / "tests/data/logtext").glob("*.txt"))

# Small logs for what the samples lack: the GMA and POTA types, partial times, day words,
# remarks over lines, section lines, serial numbers.
extra_logs = {
    "gma": (5, "MYCALL DL/AB1CD/P\nMYSOTA DM/BW-001\nDATE 2024-05-01\n40m CW\n"
               "0901 OE5XYZ 5 7 DA/BW-002\n02 F4ABC/P\n"),
    "pota": (6, "MYCALL K1ABC\nMYPOTA US-0001\nDATE 24-6-1\n20m SSB 14.285\n"
                "1200 W1AW 57 59 US-0002 @Bob\n5 N0CALL\n{ a remark\nover two lines }\n"
                "# Evening\nDAY +\n0030 VE3XYZ\n"),
    "contest": (1 | 0x10, "MYCALL 1X0ZZ\nDATE 2023-11-25\n80m CW\n"
                          "1801 DL1ABC ,001 .123\n02 OK1XYZ ,002 .45\n"),
    "interpolated": (0 | 0x08, "MYCALL 1X0ZZ\nDATE 2023-11-25\n20m FT8\n1200 DL1ABC\n"
                               "G4XYZ\nF5ABC\n1210 EA3XYZ\n"),
}


def write(target, name, data):
    folder = here / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / ("seed-" + name)).write_bytes(data)


def log_type_of(path):
    name = path.name
    if "contest" in name:
        return 1 | 0x10
    if "wwff_sota" in name:
        return 4
    return 0


# The interpreter: the first byte chooses the logging type and the switches.
for path in samples + logtext:
    write("fuzz_log_interpreter", path.stem, bytes([log_type_of(path)]) + path.read_bytes())
for name, (options, text) in extra_logs.items():
    write("fuzz_log_interpreter", name, bytes([options]) + text.encode())

# Texts the editor holds (UTF-8); an edited line and the edit's place come first and last.
texts = {p.stem: p.read_bytes() for p in samples}
texts.update({name: text.encode() for name, (_, text) in extra_logs.items()})


def provider_string(s):
    """A string as FuzzedDataProvider.ConsumeRandomLengthString reads it: backslashes doubled,
    ended by a backslash and another character."""
    return s.replace(b"\\", b"\\\\") + b"\\x"


for name, text in texts.items():
    # ConsumeIntegral takes its bytes from the end of the input.
    write("fuzz_highlighter", name,
          provider_string(b"2315 F5XYZ 57 55 {") + text + struct.pack("<H", 5))
    write("fuzz_date_folds", name,
          provider_string(text) + provider_string(b"DATE 2024-01-02\n0900 DL1ABC") + b"\x01\x03")

write("fuzz_cabrillo_header", "written",
      b"START-OF-LOG: 3.0\r\nCREATED-BY: Zelmora 3.0\r\nCONTEST: CQ-WW-CW\r\n"
      b"CALLSIGN: 1X0ZZ\r\nCATEGORY-OPERATOR: SINGLE-OP\r\nCATEGORY-BAND: ALL\r\n"
      b"CLUB: Example Radio Club\r\nNAME: Tilko Example\r\nADDRESS: Main Street 1\r\n"
      b"ADDRESS: 12345 Town\r\nQSO:  3501 CW 2023-11-25 1801 1X0ZZ         599 001    DL1ABC"
      b"        599 123    0\r\nEND-OF-LOG:\r\n")
write("fuzz_cabrillo_header", "utf16", "CONTEST: TEST\nCALLSIGN: DL1ABC\n".encode("utf-16"))

write("fuzz_tqsl_station_data", "tqsl",
      b"<StationDataFile>\n  <StationData name=\"Home\">\n    <CALL>W1AW</CALL>\n"
      b"    <GRIDSQUARE>FN31</GRIDSQUARE>\n  </StationData>\n  <StationData name=\"Field Day\">\n"
      b"    <CALL>W1AW/1</CALL>\n    <DXCC>291</DXCC>\n  </StationData>\n</StationDataFile>\n")
write("fuzz_tqsl_station_data", "declaration",
      b"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StationDataFile><StationData name=\"Z\xc3\xbc"
      b"rich &amp; Co\"><CALL>HB9XYZ</CALL></StationData></StationDataFile>")

write("fuzz_eqsl_reply", "added",
      b"Result: 1 out of 1 records added<BR>\r\n<HTML>\r\n<BODY>\r\n</BODY></HTML>\r\n")
write("fuzz_eqsl_reply", "errors",
      b"<HTML>\n   <HEAD><TITLE>eQSL</TITLE></HEAD>\nResult: 0 out of 2 records added<BR>"
      b"Error: Bad record: no QSO_DATE<BR>Warning: ProgramID or Logger not found<BR>\n</HTML>")

for path in logtext:
    write("fuzz_cp1252", path.stem, path.read_bytes())
write("fuzz_cp1252", "lookalikes", "Łukasz ﬁ € é ‰ ☃ 𝄞".encode("utf-16-le"))
write("fuzz_cp1252", "all-bytes", bytes(range(256)))
