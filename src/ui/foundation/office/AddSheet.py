"""Adds the first sheet of one spreadsheet workbook as a new last sheet of another.

The program writes a grid as a workbook of its own; when the user wants the table in a workbook
that exists, LibreOffice (run without a window, through its Python bridge) opens that workbook,
copies the new sheet in with its formats and widths, and stores the result as a third file, so
that the user's workbook stays as it was until the program puts the result in its place.

usage: AddSheet.py <soffice> <existing workbook> <new table workbook> <result workbook>
"""

import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

START_SECONDS = 120


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def free_name(names, base):
    taken = {n.lower() for n in names}
    number = 1
    while "%s%d" % (base, number) in taken or ("%s%d" % (base, number)).lower() in taken:
        number += 1
    return "%s%d" % (base, number)


def main(soffice, workbook, table, result):
    profile = tempfile.mkdtemp(prefix="frostplanner-office-")
    pipe = "frostplanner-addsheet-%d" % os.getpid()
    office = subprocess.Popen(
        [soffice, "--headless", "--invisible", "--norestore", "--nolockcheck", "--nodefault",
         "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop = None
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        context = None
        deadline = time.monotonic() + START_SECONDS
        while context is None:
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            except NoConnectException:
                if office.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.2)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        hidden = (prop("Hidden", True),)
        target = desktop.loadComponentFromURL(url(workbook), "_blank", 0, hidden)
        source = desktop.loadComponentFromURL(url(table), "_blank", 0, hidden)
        if target is None or not hasattr(target, "Sheets"):
            raise RuntimeError("the file is no spreadsheet workbook")
        sheets = target.Sheets
        new_sheet = source.Sheets.getByIndex(0)
        new_sheet.Name = free_name(sheets.ElementNames, "Sheet")
        sheets.importSheet(source, new_sheet.Name, sheets.Count)
        source.close(True)
        target.storeToURL(url(result), (prop("FilterName", "Calc MS Excel 2007 XML"),))
        target.close(True)
    finally:
        if desktop is not None:
            try:
                desktop.terminate()
            except Exception:
                pass
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()
            office.wait()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.stderr.write(__doc__)
        sys.exit(2)
    try:
        main(*sys.argv[1:])
    except Exception as error:  # the program shows the reason to the user
        sys.stderr.write("%s\n" % error)
        sys.exit(1)
