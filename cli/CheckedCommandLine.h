#pragma once

#include "app/CommandLine.h"

#include <cstddef>
#include <string>
#include <vector>

// The program's command line as quorvane-cli reads it. The grammar is the program's, with two
// differences for scripts: the arguments from `firstOperand` on (those after "--") are paths even
// when they begin with "-" or read as a switch, and a switch that the grammar would drop without a
// word (a method before the type, an unknown word, a date it cannot read) is noted as a refusal,
// since a comparison run without it would answer a question nobody asked.
class CCheckedCommandLine : public CCommandLine
{
public:
    explicit CCheckedCommandLine(std::size_t firstOperand) : m_nFirstOperand(firstOperand) {}

    void ParseCommandLine(const std::vector<std::string>& argv,
                          const COMMAND_LINE_DEFAULTS& defaults = CurrentCommandLineDefaults()) override;
    void ParseParam(const std::string& text, bool isSwitch, bool isLast) override;

    // The first argument the grammar would have ignored and why; empty when there is none.
    const std::string& RefusedArgument() const { return m_strRefused; }
    const std::string& RefusalReason() const { return m_strReason; }

private:
    // Why the grammar would ignore the switch `text` (without its "-" or "/") at this point, or "".
    std::string WhyIgnored(const std::string& text) const;

    std::size_t m_nFirstOperand;
    std::vector<std::string> m_argv;
    std::size_t m_nIndex = 0;
    std::string m_strRefused;
    std::string m_strReason;
};
