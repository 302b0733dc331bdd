/*
 * Rewrites signs for the digit atlases in two passes, marking them all first and then turning the
 * marks into atlas characters: "+50%-3" becomes "[+]50[%][-]3" and then "-50,.3".
 */
#include "Data/ZRNumberAtlas.h"

#include <utility>

std::string converToZRNumberAtlas(std::string text)
{
    // Bracketed stand-ins first, so that a '+' written as '-' is not rewritten again as '.'.
    text = m_replace(std::move(text), "%", "[%]");
    text = m_replace(std::move(text), "+", "[+]");
    text = m_replace(std::move(text), "-", "[-]");
    text = m_replace(std::move(text), "[%]", ",");
    text = m_replace(std::move(text), "[+]", "-");
    return m_replace(std::move(text), "[-]", ".");
}

std::string m_replace(std::string text, std::string from, std::string to)
{
    // An empty search text is found again at the same place, so the loop below would not end.
    if (from.empty())
        return text;
    std::string result;
    std::string::size_type scan = 0;
    for (std::string::size_type found = text.find(from, scan); found != std::string::npos;
         found = text.find(from, scan)) {
        result.append(text, scan, found - scan);
        result += to;
        scan = found + from.size();
    }
    result.append(text, scan, std::string::npos);
    return result;
}
