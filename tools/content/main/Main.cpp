/*
 * Builds the output folder from the content folder and lists the errors; the exit code is 0 for a
 * clean build, 1 when anything failed and 2 for wrong arguments.
 */
#include "tools/content/Builder.h"

#include <iostream>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 3) {
        std::cerr << "usage: vezu-content <content folder> <output folder>\n";
        return 2;
    }
    try {
        const content::BuildReport report = content::build(arguments[1], arguments[2]);
        for (const std::string& error : report.errors)
            std::cerr << "error: " << error << '\n';
        if (!report.written.empty())
            std::cout << "content: " << report.written.size() << " files written\n";
        return report.errors.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        // Catches what build throws instead of reporting.
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
