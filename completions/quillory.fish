# fish completion for quillory

set -l commands tags preview rename edit undo history help
set -l reading tags preview rename edit
set -l naming preview rename edit

complete -c quillory -f
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'Print the usage and exit'
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version and exit'
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -a tags -d 'Print the tag record of every file'
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -a preview -d 'Print the current and the new name of every file'
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -a rename -d 'Rename every file whose row holds a new name'
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -a edit -d 'Edit the new names in an editor, then rename as rename does'
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -a undo -d 'Take back the newest batch made here or below (or JOURNAL)'
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -a history -d 'List the renamed batches'
complete -c quillory -n "not __fish_seen_subcommand_from $commands" -a help -d 'Explain a topic'

complete -c quillory -n "__fish_seen_subcommand_from $commands" -s h -l help -d 'Print the usage and exit'
complete -c quillory -n "__fish_seen_subcommand_from $reading undo history" -l json -d 'JSON Lines output'
complete -c quillory -n "__fish_seen_subcommand_from $reading undo" -F

complete -c quillory -n "__fish_seen_subcommand_from tags" -l bytes -d "With --json, each text field's bytes in hex"
complete -c quillory -n "__fish_seen_subcommand_from $reading" -l files-from -r -F -d 'Also the files named in LIST'
complete -c quillory -n "__fish_seen_subcommand_from $reading" -l jobs -x -d 'Load the files with N threads'
complete -c quillory -n "__fish_seen_subcommand_from $reading" -s r -l recursive -d "A folder also stands for its subfolders' files"
complete -c quillory -n "__fish_seen_subcommand_from $reading" -s 0 -l null -d 'LIST is NUL-separated'
complete -c quillory -n "__fish_seen_subcommand_from $reading" -l all-files -d 'A folder stands for every file in it; a set unpacks every member'

complete -c quillory -n "__fish_seen_subcommand_from $naming" -l format -x -d 'The rename format'
complete -c quillory -n "__fish_seen_subcommand_from $reading" -l encoding -x -d 'Code page of the tag texts' \
    -a 'auto WINDOWS-1252 WINDOWS-1250 WINDOWS-1251 WINDOWS-1253 WINDOWS-1254 WINDOWS-1255 WINDOWS-1256
        WINDOWS-1257 WINDOWS-1258 WINDOWS-874 SHIFT_JIS CP932 GBK CP936 CP949 BIG5 CP950'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l on-conflict -x -a 'skip suffix' -d 'What a clashing row does'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l duplicates -x -a 'leave rename' -d 'What a copy of another file does'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l trim -d 'Text fields without blanks around them'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l pad -x -a '1 2 3 4 5 6 7 8 9' -d 'Discs and tracks with at least N digits'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l case -x -a 'lower upper title' -d 'Text fields in this case'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l replace -x -d 'Replace FROM by TO in the new name'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l folders -d 'A / written in the format makes a folder'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l into -x -a '(__fish_complete_directories)' -d 'With --folders, the folder the new names begin in'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l companions -d 'The files beside the songs go along with them'
complete -c quillory -n "__fish_seen_subcommand_from $naming" -l playlist -d 'Each folder that receives songs gets a playlist of them'

complete -c quillory -n "__fish_seen_subcommand_from rename" -l dry-run -d 'Stop after the preview'
complete -c quillory -n "__fish_seen_subcommand_from rename" -l no-journal -d 'Write no journal'
complete -c quillory -n "__fish_seen_subcommand_from edit" -l from -r -F -d 'Read the edited list from FILE, opening no editor'

complete -c quillory -n "__fish_seen_subcommand_from history" -l prune -x -d 'Remove the journals older than DAYS days'

complete -c quillory -n "__fish_seen_subcommand_from help" -a format -d 'The rename format'

# undo also takes a journal by its name in the journal folder.
function __quillory_journals
    set -l state $XDG_STATE_HOME
    test -n "$state"; or set state ~/.local/state
    test -d $state/quillory/journal; and command ls $state/quillory/journal
end
complete -c quillory -n "__fish_seen_subcommand_from undo" -a '(__quillory_journals)' -d 'Journal'
