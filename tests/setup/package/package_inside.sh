#!/usr/bin/env bash
# Run by package_installs.sh inside the clean root: installs /kurvix.deb with
# apt, checks it, removes it.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin
fault=0
fail() {
    echo "FAIL: $*"
    fault=1
}
apt-get update -qq
# The tools of the checks, with the triggers that refresh the desktop's caches.
apt-get install -y -qq --no-install-recommends desktop-file-utils shared-mime-info \
    hicolor-icon-theme gtk-update-icon-cache appstream libglib2.0-bin man-db >/dev/null 2>&1
# Every file of the root but the logs and apt's own: compared after the removal.
files() {
    find / -xdev \( -path /proc -o -path /tmp -o -path /var/log -o -path /var/cache \
        -o -path /var/lib/apt -o -path /kurvix.deb -o -path /package_inside.sh \) -prune \
        -o -print | sort
}
files >/tmp/before
caches=(/usr/share/applications/mimeinfo.cache /usr/share/mime/mime.cache
    /usr/share/icons/hicolor/icon-theme.cache)

apt-get install -y -qq --no-install-recommends /kurvix.deb >/tmp/apt.log 2>&1 ||
    { cat /tmp/apt.log; exit 1; }

[[ $(kurvix --version) == "Kurvix 1.02" ]] || fail "kurvix --version: $(kurvix --version)"
kurvix --render /usr/share/kurvix/examples/smooth.cva /tmp/smooth.png || fail "the render"
[[ $(head -c 4 /tmp/smooth.png | tail -c 3) == PNG ]] || fail "the render wrote no PNG"
for entry in /usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
done
appstreamcli validate --no-net /usr/share/metainfo/org.kurvix.Kurvix.metainfo.xml >/tmp/as.log ||
    { cat /tmp/as.log; fail "appstreamcli validate"; }
# Outputs are read whole before they are searched: grep -q ending early would
# fail the writer with SIGPIPE, and so the pipeline.
grep -q "EXIT STATUS" <<<"$(man -P cat kurvix 2>/dev/null)" || fail "man kurvix"
for cache in "${caches[@]}"; do
    grep -qa kurvix "$cache" || fail "the triggers left $cache without Kurvix"
done

# A new user: a home of its own, no settings of its own.
export HOME=/tmp/new-user
mkdir -p "$HOME"
for type in application/x-kurvix-curve application/x-kurvix-curves; do
    answer=$(gio mime "$type")
    answer=${answer%%$'\n'*}
    [[ $answer == "Default application for "*"$type"*": org.kurvix.Kurvix.desktop" ]] ||
        fail "gio mime $type: $answer"
done
cp /usr/share/kurvix/examples/ten.cva "$HOME/ten.cva"
grep -q "application/x-kurvix-curves" <<<"$(gio info -a standard::content-type "$HOME/ten.cva")" ||
    fail "a .cva file is not of its type"
# The first start makes the saved-curve folders in the documents folder.
QT_QPA_PLATFORM=offscreen KURVIX_QUIT_WHEN_SHOWN=1 kurvix || fail "the editor's first start"
for folder in "Мои Графики/All" "Мои Графики/One"; do
    [[ -d "$HOME/Documents/$folder" ]] || fail "the first start made no $folder"
done

dpkg -L kurvix >/tmp/kurvix.list
# With what apt installed for it alone: the root is then as before.
apt-get purge --autoremove -y -qq kurvix >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }
files >/tmp/after
diff /tmp/before /tmp/after || fail "the removal did not restore the root (> left, < gone)"
while read -r file; do
    [[ $file == /. || ! -e $file || -d $file ]] || fail "the removal left $file"
done </tmp/kurvix.list
# A cache of nothing may go as a whole (the icon theme's does).
for cache in "${caches[@]}"; do
    [[ ! -e $cache ]] || ! grep -qa kurvix "$cache" || fail "$cache still names Kurvix"
done
exit $fault
