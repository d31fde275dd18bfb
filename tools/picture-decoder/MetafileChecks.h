// Checks of a metafile's own layout that run before a decoder sees the file: fields that point outside
// their record make the decoders read past their buffers or loop without end, so such a file is refused
// here with a message of its own.
#pragma once

#include <string>

// The header record of an enhanced metafile: its size inside the file, and the description and pixel
// format it points to inside the header record.
bool CheckEmfHeader(const std::string& data, std::string& error);

// The records of a Windows metafile up to its end record: each inside the file, and each device-
// independent bitmap in them with a known header whose colour table and pixels fit inside its record.
bool CheckWmfRecords(const std::string& data, std::string& error);
