#pragma once

namespace kinora {

// Where long file operations report their progress; the main frame's progress bar is one.
// Readers and writers hide it again whether they succeed or fail.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// Hides the sink when the scope ends, on success and on every error.
class ProgressScope
{
public:
    ProgressScope(ProgressSink *sink, int maximum)
        : m_sink(sink)
    {
        if (m_sink) {
            m_sink->setMaximum(maximum);
            m_sink->setPosition(0);
            m_sink->show();
        }
    }
    ~ProgressScope()
    {
        if (m_sink)
            m_sink->hide();
    }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    void setPosition(int position)
    {
        if (m_sink)
            m_sink->setPosition(position);
    }

private:
    ProgressSink *m_sink;
};

} // namespace kinora
