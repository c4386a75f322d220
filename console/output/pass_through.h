// A sink that hands its text on to another one: the base of the output
// filters on a terminal. A derived filter writes in write(); flushes go on
// as they come.
#pragma once

#include "interface/out.h"

class PassThrough : public Sink {
public:
    explicit PassThrough(Sink* out) : out_(out) {}

    bool flush() override { return out_->flush(); }

protected:
    ~PassThrough() = default;

    Sink* out_;
};
