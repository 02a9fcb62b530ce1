#!/usr/bin/env python3
"""Reads a worksheet file with xlrd and prints its cells as JSON.

Usage: read_xls.py FILE
Output: {"biff": <version>, "cells": [[row, col, kind, value], ...]} with zero-based rows and
columns; kind is xlrd's cell type name ("text", "number", ...). Texts are decoded in the code page
that the file names, as any reader would.
"""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
cells = []
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype != xlrd.XL_CELL_EMPTY:
            cells.append([r, c, xlrd.sheet.ctype_text.get(cell.ctype, "?"), cell.value])
print(json.dumps({"biff": book.biff_version, "cells": cells}))
