#pragma once

#include "base/DrawMode.h"
#include "base/Message.h"

class DrawStore;

// Starts a draw afresh for one mode: every winner back into the pool, every preset winner
// pending again and out of the pool. All of it or nothing: one transaction.
class DrawReset {
public:
    explicit DrawReset(DrawStore &store);

    Messages initDraw(DrawMode mode);

private:
    Messages resetText();
    Messages resetPhoto();

    DrawStore &m_store;
};
