#pragma once
// The address export: a ";"-separated text file in Windows-1252, one header line and one line
// of 22 values per address, each line ended by CRLF.
#include <array>
#include <string>

namespace kalvo {

inline constexpr const char* kAddressExportHeader =
    "NAME1;NAME2;NAME3;STRASSE;LAND;LNR;PLZ;ORT;OPTION;TELEFON;HANDY;EMAIL;TITEL;VORNAME;ZUNAME;"
    "PERSANREDE;KUNDENNR;VAR1;VAR2;VAR3;VAR4;VAR5";

using AddressExportFields = std::array<std::string, 22>;

// One line without its line end. A value that holds ";", a quote or a line break is quoted
// (quotes doubled) so it cannot shift the columns after it.
std::string AddressExportLine(const AddressExportFields& fields);

}  // namespace kalvo
