#pragma once
// The colour file's one record: four status colours and the row-fill switch.
#include <QtGlobal>
#include <array>

struct ColourRecord {
    quint32 ready = 0x008000;         // green
    quint32 noRepair = 0x0000FF;      // red
    quint32 inRepair = 0x00FFFF;      // yellow
    quint32 issued = 0xFF00000B;      // system colour: inactive window border
    quint8 rowFill = 1;               // colouring is on only for exactly 1
    std::array<quint8, 3> reserved{}; // written back as read
    bool operator==(const ColourRecord&) const = default;
};
