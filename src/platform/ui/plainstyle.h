#pragma once

// The look of every window: the Fusion style, with the frames that windows show many of (boxes,
// group frames, the page of a tab and the tabs above it) drawn as plain one-pixel rectangles.
// Fusion draws them with rounded, smoothed edges and scaled pictures, which costs a window of
// some fifty boxes several milliseconds at each paint. A tab widget fills its own background and
// lays itself out again only when a size it lays out by has changed, so that showing another
// page repaints that page and the tab bar, not the whole window.
void UsePlainStyle();
