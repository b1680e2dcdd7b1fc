#pragma once

class DrawStore;
class QString;

// Fills the open store's text pool with `entries` guest-list lines ("Guest 0000042 Ticket
// 13800000042") in one transaction, through one prepared insert; false, with the engine's text
// in `error`, when a statement fails.
bool fillBenchTexts(DrawStore &store, int entries, QString &error);
