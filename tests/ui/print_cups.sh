#!/usr/bin/env bash
# Prints through a real CUPS default printer (a cups-pdf queue) and checks that
# one one-page document comes out. Exit 77 (skipped) where CUPS cannot run.
set -u
probe=$1
skip() { echo "SKIPPED: $*"; exit 77; }

command -v lpadmin >/dev/null || skip "CUPS is not installed"
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    [[ $(id -u) -eq 0 ]] || skip "cupsd is not running and only root can start it here"
    /usr/sbin/cupsd || skip "cupsd does not start"
    for _ in $(seq 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
fi
if ! lpstat -d 2>/dev/null | grep -q "system default destination:"; then
    [[ $(id -u) -eq 0 ]] || skip "no default printer"
    lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E || skip "no cups-pdf queue"
    lpadmin -d PDF || skip "cannot set the default printer"
fi
lpstat -d | grep -q "destination: PDF" || skip "the default printer is not the cups-pdf queue"

out="$HOME/PDF"
mkdir -p "$out"
before=$(ls "$out" 2>/dev/null | wc -l)
QT_QPA_PLATFORM=offscreen "$probe" || { echo "FAILED: the print job was not sent"; exit 1; }
# The job is done once the queue is empty and a new document reads as one page
# (the printer may still be writing it when it first shows); the 30 s only guard
# against a hang, and a document of another count of pages fails after them.
newest=
pages=
for _ in $(seq 300); do
    if [[ -z $(lpstat -o 2>/dev/null) && $(ls "$out" | wc -l) -gt $before ]]; then
        newest=$(ls -t "$out"/*.pdf 2>/dev/null | head -n 1)
        pages=$(pdfinfo "$newest" 2>/dev/null | awk '/^Pages:/ {print $2}')
        [[ "$pages" == 1 ]] && break
    fi
    sleep 0.1
done
[[ -n "$newest" && $(ls "$out" | wc -l) -gt $before ]] || { echo "FAILED: no document came out"; exit 1; }
[[ "$pages" == 1 ]] || { echo "FAILED: $newest has ${pages:-no} pages"; exit 1; }
echo "printed $newest"
