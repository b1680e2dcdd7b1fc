#pragma once

// A disk that fails one read or write on request, under the database engine of this process:
// it wraps the engine's default file layer, so every connection opened after install() goes
// through it. Only the thread that armed it meets the fault; other threads' connections (the
// pool readers) are left alone. After the one failure the disk works again, as a disk does
// once space has been freed.
class FaultyDisk {
public:
    enum class Failure {
        Read,  // a read fails with an I/O error
        Write, // a write fails because the disk is full
    };

    // Puts the faulty layer under the engine; idempotent. Call before opening the database.
    static void install();
    // The `nth` read or write (1 = the next) of the calling thread fails.
    static void arm(Failure failure, int nth);
    static void disarm();
    // Whether the armed failure has happened.
    static bool fired();
};
