#pragma once
// A line stream handed to a printout that owns and ends it, passing every call on to a
// record the test keeps: so the calls can be read after the printout is done.
#include "tests/support/recording_line_stream.h"

class ForwardingLineStream : public LineStream {
public:
    explicit ForwardingLineStream(RecordingLineStream& to) : m_to(to) {}
    void UseFont(const PrintFont& font) override { m_to.UseFont(font); }
    void BeginJob() override { m_to.BeginJob(); }
    void WriteText(const QString& text) override { m_to.WriteText(text); }
    void EndLine() override { m_to.EndLine(); }
    void EndJob() override { m_to.EndJob(); }

private:
    RecordingLineStream& m_to;
};
