#pragma once
// The showing and hiding of windows, in the order the window system is asked
// for them while the log lives: "<name>: shown", "<name>: shown modal" or
// "<name>: hidden", the name being what a screen reader calls the window.

#include <memory>
#include <string>
#include <vector>

class ShowLog {
public:
    ShowLog();
    ~ShowLog();
    ShowLog(const ShowLog&) = delete;
    ShowLog& operator=(const ShowLog&) = delete;

    const std::vector<std::string>& Entries() const;

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};
