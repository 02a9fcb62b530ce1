#pragma once

// The nine totals of a work order as money texts, in the order of their stored columns
// (WOPartsTotal, WOLaborTotal, WOSubletTotal, WOSubTotal, WOTax, WOTax2, WODisc, WONonTax, WOTotal).
struct ExpectedTotals {
    const char* parts;
    const char* labor;
    const char* sublet;
    const char* subTotal;
    const char* tax;
    const char* tax2;
    const char* disc;
    const char* nonTax;
    const char* total;
};
