#pragma once

// Connects the program's parts that cannot name each other: installs the error window as the
// reporter of every failure and sets the hooks through which lower windows open higher ones.
// Called once at start-up, before the first window opens.
void WireProgram();
